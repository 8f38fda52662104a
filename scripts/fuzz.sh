#!/usr/bin/env bash
# libFuzzer targets (tests/fuzz/targets/NAME.cpp) in their own clang build, build-fuzz/.
#   scripts/fuzz.sh --list            the target names, one a line
#   scripts/fuzz.sh NAME SECONDS      build (once per change) and run NAME for SECONDS; non-zero on a crash
#   scripts/fuzz.sh --all SECONDS     every target in turn for SECONDS each
# Extra libFuzzer flags go in FUZZ_FLAGS (e.g. FUZZ_FLAGS="-jobs=4 -workers=4"). The corpus grows in
# build-fuzz/corpus/NAME (seeded from the files the target's "// seeds:" line names); crash inputs land
# in build-fuzz/artifacts/NAME/.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
TARGETS_DIR=tests/fuzz/targets

list() { for f in "$TARGETS_DIR"/*.cpp; do basename "$f" .cpp; done; }

build() {
  bash scripts/setup.sh >/dev/null
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DKORV_FUZZ=ON -DKORV_BENCHMARKS=OFF >/dev/null
  fi
  if ! cmake --build "$BUILD_DIR" --target "$@" -j "${FUZZ_BUILD_JOBS:-$(nproc)}" >"$BUILD_DIR/build.log" 2>&1; then
    grep -E "error|FAILED" "$BUILD_DIR/build.log" | head -n 40 >&2
    echo "fuzz: the build failed (full log: $BUILD_DIR/build.log)" >&2
    exit 1
  fi
}

# The value of "// KEY: ..." in the target's header comment.
header() { sed -n "s|^// $2: *||p" "$TARGETS_DIR/$1.cpp" | head -n 1; }

seed() {
  local name=$1 corpus=$BUILD_DIR/corpus/$1 pattern f
  mkdir -p "$corpus"
  for pattern in $(header "$name" seeds); do
    for f in $ROOT/$pattern; do
      [ -f "$f" ] && cp -n "$f" "$corpus/seed-$(basename "$(dirname "$f")")-$(basename "$f")"
    done
  done
  true
}

run() {
  local name=$1 seconds=$2 dict
  seed "$name"
  mkdir -p "$BUILD_DIR/artifacts/$name"
  local args=(-max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2560 -timeout=20
              -artifact_prefix="$BUILD_DIR/artifacts/$name/")
  dict=$(header "$name" dict)
  [ -n "$dict" ] && args+=(-dict="tests/fuzz/dict/$dict")
  # shellcheck disable=SC2086
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    "$BUILD_DIR/fuzz/fuzz_$name" "${args[@]}" ${FUZZ_FLAGS:-} "$BUILD_DIR/corpus/$name"
}

case "${1:-}" in
  --list) list ;;
  --all)
    build fuzz_all
    for n in $(list); do echo "fuzz: $n"; run "$n" "${2:?seconds}"; done ;;
  ""|-h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  *)
    name=$1
    if ! list | grep -x "$name" >/dev/null; then echo "fuzz: no target '$name' (scripts/fuzz.sh --list)" >&2; exit 2; fi
    build "fuzz_$name"
    run "$name" "${2:?seconds}" ;;
esac
