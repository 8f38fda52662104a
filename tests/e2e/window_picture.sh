#!/usr/bin/env bash
# The window and the headless surface draw the same picture: the demo's title and first dialogue page,
# captured at the same virtual times from a window (under a virtual X server, software GL) and headless,
# differ by a few levels at most (filtering, premultiplied edges and blending are the same in both).
source "$(dirname "$0")/lib/common.sh"
command -v xvfb-run > /dev/null || fail "xvfb-run is missing (scripts/setup.sh installs it)"

# shots NAME: the script's screenshots into NAME-title.png and NAME-page.png.
shots() {
  cat <<JSONL
{"at":1500,"do":"screenshot","file":"$work/$1-title.png"}
{"at":1600,"do":"click","target":"btn:begin:demo-title"}
{"at":6000,"do":"screenshot","file":"$work/$1-page.png"}
{"at":6100,"do":"quit"}
JSONL
}
shots window > "$work/window.jsonl"
shots headless > "$work/headless.jsonl"
common=(--screen 1280x720 --fixed-step 33 --content-dir "$content")
timeout 60 xvfb-run -a -s "-screen 0 1280x720x24" "$player" "${common[@]}" --data-dir "$work/window-data" \
  --log "$work/window.log" --script "$work/window.jsonl" > "$work/window.out" 2>&1 ||
  fail "window: exit $?: $(tail -5 "$work/window.out")"
grep -q "drawing headless" "$work/window.log" && fail "no window could be made: $(cat "$work/window.log")"
timeout 60 "$player" --headless "${common[@]}" --data-dir "$work/headless-data" --script "$work/headless.jsonl" \
  > "$work/headless.out" 2>&1 || fail "headless: exit $?: $(tail -5 "$work/headless.out")"

python3 - "$source_dir/tests/e2e" "$work" <<'PY' || fail "the window and headless pictures differ"
import sys
sys.path.insert(0, sys.argv[1])
from png_compare import read_png
work, bad = sys.argv[2], False
for name in ("title", "page"):
    w1, h1, b1, a = read_png(f"{work}/window-{name}.png")
    w2, h2, b2, b = read_png(f"{work}/headless-{name}.png")
    if (w1, h1) != (w2, h2):
        print(f"{name}: {w1}x{h1} in the window, {w2}x{h2} headless")
        bad = True
        continue
    worst, off = 0, 0
    for y in range(h1):
        for x in range(w1):
            d = max(abs(a[y][x * b1 + c] - b[y][x * b2 + c]) for c in range(3))
            worst = max(worst, d)
            off += d > 4
    if worst > 16 or off > w1 * h1 // 100:
        print(f"{name}: largest difference {worst}, {off} pixels off by more than 4")
        bad = True
sys.exit(1 if bad else 0)
PY
echo "ok"
