#!/usr/bin/env bash
# Two measurements of the player, each beside a reference command, with their ratio:
#   idle   the CPU share of one core a still dialogue page takes in a window (virtual X server,
#          software GL), over IDLE_SECONDS once the page has settled; the reference is a process that
#          only wakes at the frame rate (REF_IDLE overrides it: a command that keeps running)
#   start  the whole process, headless, from exec to the first frame and exit (--seconds 0.033),
#          median of RUNS; the reference is `ffmpeg -version` (REF_START overrides it)
# Usage: benchmarks/still_and_start.sh [BUILD_DIR]   (default: build). Not part of the test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
player=$build/korvanta-player
content=$build/content
[ -x "$player" ] || { echo "no $player: build first (bash scripts/build.sh)" >&2; exit 1; }
command -v xvfb-run > /dev/null || { echo "xvfb-run is missing (scripts/setup.sh installs it)" >&2; exit 1; }
IDLE_SECONDS=${IDLE_SECONDS:-5}
RUNS=${RUNS:-15}
REF_IDLE=${REF_IDLE:-"python3 -c 'import time
while True: time.sleep(1 / 30)'"}
REF_START=${REF_START:-"ffmpeg -version"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# cpu_share PID SECONDS: percent of one core the process used over the next SECONDS.
cpu_share() {
  local ticks=$(getconf CLK_TCK) t0 t1
  t0=$(awk '{print $14 + $15}' "/proc/$1/stat")
  sleep "$2"
  t1=$(awk '{print $14 + $15}' "/proc/$1/stat")
  python3 -c "print(f'{($t1 - $t0) * 100 / ($ticks * $2):.1f}')"
}

# The still page: the demo's first dialogue page, its text typed out, nothing moving.
echo '{"at":1600,"do":"click","target":"btn:begin:demo-title"}' > "$work/page.jsonl"
cat > "$work/idle.sh" <<SH
"$player" --content-dir "$content" --data-dir "$work/data" --script "$work/page.jsonl" \
  --seconds $((IDLE_SECONDS + 12)) > "$work/player.out" 2>&1 &
pid=\$!
sleep 8
source "$work/share.sh"
cpu_share \$pid $IDLE_SECONDS
kill \$pid
SH
declare -f cpu_share > "$work/share.sh"
player_idle=$(xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/idle.sh")
bash -c "exec $REF_IDLE" & ref=$!
sleep 1
ref_idle=$(cpu_share $ref "$IDLE_SECONDS")
kill $ref

# median_seconds CMD...: the median wall time of RUNS runs.
median_seconds() {
  python3 - "$RUNS" "$@" <<'PY'
import statistics, subprocess, sys, time
runs, cmd = int(sys.argv[1]), sys.argv[2:]
times = []
for _ in range(runs):
    t = time.perf_counter()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    times.append(time.perf_counter() - t)
print(f"{statistics.median(times):.4f}")
PY
}
# The data folder on a memory file system where there is one: the quit's fsync is not start-up time.
data=$work/start-data
[ -d /dev/shm ] && data=$(mktemp -d /dev/shm/korv-bench.XXXXXX) && trap 'rm -rf "$work" "$data"' EXIT
"$player" --headless --seconds 0.033 --content-dir "$content" --data-dir "$data" > /dev/null 2>&1
player_start=$(median_seconds "$player" --headless --seconds 0.033 --content-dir "$content" --data-dir "$data")
read -r -a ref_cmd <<< "$REF_START"
ref_start=$(median_seconds "${ref_cmd[@]}")

python3 - "$player_idle" "$ref_idle" "$player_start" "$ref_start" <<'PY'
import sys
pi, ri, ps, rs = map(float, sys.argv[1:])
ratio = f"{pi / ri:.2f}" if ri > 0 else "n/a (the reference used no measurable time)"
print(f"idle CPU, still page in a window: player {pi:.1f}%  reference {ri:.1f}%  ratio {ratio}  (budget: 5%)")
print(f"exec to first frame and exit:     player {ps * 1000:.1f} ms  reference {rs * 1000:.1f} ms  ratio {ps / rs:.2f}  (budget: 0.5)")
PY
