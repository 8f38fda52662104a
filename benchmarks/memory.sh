#!/usr/bin/env bash
# Memory of the two programs on a still page, in a window (virtual X server, software GL) and
# headless, read from /proc/PID/status SETTLE seconds after start:
#   player       the demo's first dialogue page (its begin button clicked at 1.6 s)
#   store front  its home page (the platform as configured; unreachable is fine)
# Figures: peak resident (VmHWM), resident now (VmRSS), anonymous (RssAnon) and file-backed
# (RssFile) memory, in MB. Each BUILD_DIR holds korvanta-player, korvanta and content/; several are
# measured side by side in one run (before / after):
#   benchmarks/memory.sh [BUILD_DIR ...]   (default: build). Not part of the test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ "$#" -gt 0 ] || set -- "$root/build"
command -v xvfb-run > /dev/null || { echo "xvfb-run is missing (scripts/setup.sh installs it)" >&2; exit 1; }
SETTLE=${SETTLE:-9}
SCREEN=${SCREEN:-1920x1080x24}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo '{"at":1600,"do":"click","target":"btn:begin:demo-title"}' > "$work/page.jsonl"

# The sampler, run inside the X server's session for the window runs: PROGRAM CONTENT [ARGS...]
cat > "$work/sample.sh" <<'SH'
prog=$1; content=$2; shift 2
data=$(mktemp -d)
"$prog" --content-dir "$content" --data-dir "$data" --seconds $((SETTLE + 20)) "$@" > "$data.log" 2>&1 &
pid=$!
sleep "$SETTLE"
if [ -r "/proc/$pid/status" ]; then
  awk '/^(VmHWM|VmRSS|RssAnon|RssFile):/ {printf "%s=%.1f ", substr($1, 1, length($1) - 1), $2 / 1024}' "/proc/$pid/status"
  echo
else
  echo "exited"
fi
kill "$pid" 2> /dev/null || true
wait "$pid" 2> /dev/null || true
rm -rf "$data" "$data.log"
SH

measure() {  # LABEL WINDOW(0/1) PROGRAM CONTENT [ARGS...]
  local label=$1 window=$2; shift 2
  local line
  if [ "$window" = 1 ]; then
    line=$(SETTLE=$SETTLE xvfb-run -a -s "-screen 0 $SCREEN" bash "$work/sample.sh" "$@")
  else
    line=$(SETTLE=$SETTLE bash "$work/sample.sh" "$@" --headless)
  fi
  echo "$label $line"
}

results=$work/results
: > "$results"

# The driver's floor: an SDL window of the player's size with an accelerated renderer, a textured
# and a plain draw each frame, and nothing else (built here when a C compiler and SDL2 are present).
if command -v cc > /dev/null && pkg-config --exists sdl2 2> /dev/null; then
  cat > "$work/floor.c" <<'C'
#include <SDL.h>
#include <stdio.h>
#include <string.h>
int main(void) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("floor", 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 64, 64);
    SDL_Vertex v[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}}, {{500, 0}, {255, 255, 255, 255}, {1, 0}},
                       {{0, 500}, {255, 255, 255, 255}, {0, 1}}};
    for (int i = 0; i < 60; ++i) {
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, t, v, 3, NULL, 0);
        SDL_RenderGeometry(r, NULL, v, 3, NULL, 0);
        SDL_RenderPresent(r);
        SDL_PumpEvents();
        SDL_Delay(33);
    }
    FILE* f = fopen("/proc/self/status", "r");
    char line[256];
    while (f && fgets(line, sizeof line, f)) {
        const char* keys[] = {"VmHWM", "VmRSS", "RssAnon", "RssFile"};
        for (int k = 0; k < 4; ++k)
            if (!strncmp(line, keys[k], strlen(keys[k]))) {
                long kb = 0;
                sscanf(line + strlen(keys[k]) + 1, "%ld", &kb);
                printf("%s=%.1f ", keys[k], kb / 1024.0);
            }
    }
    printf("\n");
    return 0;
}
C
  if cc -O1 -o "$work/floor" "$work/floor.c" $(pkg-config --cflags --libs sdl2) 2> /dev/null; then
    echo "driver floor|SDL only|window $(xvfb-run -a -s "-screen 0 $SCREEN" "$work/floor")" >> "$results"
  fi
fi
for dir in "$@"; do
  build=$(cd "$dir" && pwd)
  for p in korvanta-player korvanta; do
    [ -x "$build/$p" ] || { echo "no $build/$p" >&2; exit 1; }
  done
  {
    measure "$build|player|window" 1 "$build/korvanta-player" "$build/content" --script "$work/page.jsonl"
    measure "$build|player|headless" 0 "$build/korvanta-player" "$build/content" --script "$work/page.jsonl"
    measure "$build|store|window" 1 "$build/korvanta" "$build/content"
    measure "$build|store|headless" 0 "$build/korvanta" "$build/content"
  } >> "$results"
done

python3 - "$results" <<'PY'
import sys
rows = []
for line in open(sys.argv[1]):
    key, _, rest = line.strip().partition("|window ") if line.startswith("driver floor|") else line.strip().partition(" ")
    if line.startswith("driver floor|"):
        key += "|window"
    build, prog, mode = key.split("|")
    fig = dict(kv.split("=") for kv in rest.split() if "=" in kv)
    rows.append((build, prog, mode, fig))
goals = {("player", "window"): "goal: RssAnon <= 60, VmHWM <= 130",
         ("store", "window"): "goal: VmRSS <= 90"}
print(f"{'build':<28} {'program':<12} {'mode':<9} {'VmHWM':>7} {'VmRSS':>7} {'RssAnon':>8} {'RssFile':>8}  (MB)")
for build, prog, mode, fig in rows:
    name = build if len(build) <= 28 else "..." + build[-25:]
    cells = " ".join(f"{fig.get(k, '-'):>{w}}" for k, w in (("VmHWM", 7), ("VmRSS", 7), ("RssAnon", 8), ("RssFile", 8)))
    print(f"{name:<28} {'store front' if prog == 'store' else prog:<12} {mode:<9} {cells}  {goals.get((prog, mode), '')}")
if any(b == "driver floor" for b, *_ in rows):
    print("driver floor: SDL and the GL driver alone, in a window; what a program holds above it is its own")
PY
