#!/usr/bin/env bash
# Sets everything up, builds, and plays the demo story (content/android.ab) in the stand-alone player:
# in a window when a display is available, otherwise headless for a fixed time.
#   scripts/run-demo.sh [extra player options]
#   scripts/run-demo.sh --store [extra options]   the store front against the local sample store
#                                                 (any e-mail with a password of 6 or more characters
#                                                 signs in; see the README)
set -euo pipefail
cd "$(dirname "$0")/.."
store=0
if [ "${1:-}" = "--store" ]; then store=1; shift; fi
bash scripts/setup.sh
export BUILD_DIR=${BUILD_DIR:-build}
bash scripts/build.sh
program="$BUILD_DIR/korvanta-player"
data="$BUILD_DIR/demo-data"
args=()
if [ "$store" = 1 ]; then
  program="$BUILD_DIR/korvanta"
  data="$BUILD_DIR/store-data"
  dev="$BUILD_DIR/store-dev"
  rm -rf "$dev" && mkdir -p "$dev/static"
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  base="http://127.0.0.1:$port"
  # The sample store: its bundles zipped from the story folders, served by the stateful double.
  python3 tests/platform/sample/make_static.py "$dev/static" "$BUILD_DIR/content"
  cp -r "$BUILD_DIR/content" "$dev/content"
  python3 - "$dev/content/settings.json" "$base" <<'PY'
import json, sys
path, base = sys.argv[1], sys.argv[2]
s = json.load(open(path))
s["Apis"].update({"defaultGraphqlUrl": base + "/graphql", "urls": [base + "/graphql"] * 5})
s["MobileRequest"] = {"developmentGraphqlUrl": base + "/graphql", "developmentWebDomain": "127.0.0.1",
                      "productionWebDomain": "127.0.0.1", "contentNetworkUrl": base}
json.dump(s, open(path, "w"), indent=2)
PY
  node tests/platform/server.js --port "$port" --static "$dev/static" --store tests/platform/sample/catalogue.json \
    --store-state "$BUILD_DIR/store-state.json" \
    > "$dev/double.log" 2>&1 &
  double_pid=$!
  trap 'kill $double_pid 2> /dev/null' EXIT
  for _ in $(seq 100); do grep -q "^listening on " "$dev/double.log" && break; sleep 0.1; done
  grep -q "^listening on " "$dev/double.log" || { cat "$dev/double.log"; exit 1; }
  args=(--content-dir "$dev/content")
fi
# The store front waits for replies in real time: no virtual clock for it.
step=(--fixed-step 33)
[ "$store" = 1 ] && step=()
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # In a window too the data folder is the build tree's (demo-data, or store-data beside the sample
  # store's state), never the user's own.
  "$program" "${args[@]}" --data-dir "$data" "$@"
else
  echo "run-demo: no display, running headless for 20 s (log in $BUILD_DIR/demo.log)"
  "$program" "${args[@]}" --headless "${step[@]}" --seconds 20 --data-dir "$data" \
    --log "$BUILD_DIR/demo.log" "$@"
fi
