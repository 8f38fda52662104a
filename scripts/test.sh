#!/usr/bin/env bash
# Sets everything up, builds, and runs every test.
#   scripts/test.sh             normal build in build/
#   scripts/test.sh --sanitize  address + undefined-behaviour sanitizer build in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# KORV_WERROR=1: compiler warnings fail the build (CI sets it).
werror=-DKORV_WERROR=OFF
[ "${KORV_WERROR:-0}" = 1 ] && werror=-DKORV_WERROR=ON
if [ "${1:-}" = "--sanitize" ]; then
  export BUILD_DIR=${BUILD_DIR:-build-asan}
  bash scripts/build.sh -DKORV_SANITIZE=ON -DKORV_BENCHMARKS=OFF "$werror"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
else
  export BUILD_DIR=${BUILD_DIR:-build}
  bash scripts/build.sh "$werror"
fi
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
