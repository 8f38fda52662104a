#!/usr/bin/env bash
# Sets everything up, builds, and plays the demo story (content/android.ab) in the stand-alone player:
# in a window when a display is available, otherwise headless for a fixed time.
#   scripts/run-demo.sh [extra player options]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export BUILD_DIR=${BUILD_DIR:-build}
bash scripts/build.sh
player="$BUILD_DIR/korvanta-player"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$player" "$@"
else
  echo "run-demo: no display, playing headless for 20 s (log in $BUILD_DIR/demo.log)"
  exec "$player" --headless --fixed-step 33 --seconds 20 --data-dir "$BUILD_DIR/demo-data" \
    --log "$BUILD_DIR/demo.log" "$@"
fi
