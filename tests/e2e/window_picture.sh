#!/usr/bin/env bash
# The window and the headless surface draw the same picture: the demo's title and first dialogue page,
# captured at the same virtual times from a window (under a virtual X server, software GL) and headless,
# differ by a few levels at most (filtering, premultiplied edges and blending are the same in both).
# A 1920x1080 window is drawn at 1920x1080.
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

# compare WxH: the picture of a WxH window (on a display that holds it) against a headless WxH run.
# A window that drew a smaller frame and stretched it would differ along every edge of the text.
compare() {
  local size=$1 common=(--screen "$1" --fixed-step 33 --content-dir "$content")
  rm -f "$work"/window-*.png "$work"/headless-*.png
  timeout 90 xvfb-run -a -s "-screen 0 2560x1440x24" "$player" "${common[@]}" --data-dir "$work/window-data-$size" \
    --log "$work/window.log" --script "$work/window.jsonl" > "$work/window.out" 2>&1 ||
    fail "window $size: exit $?: $(tail -5 "$work/window.out")"
  grep -q "drawing headless" "$work/window.log" && fail "no window could be made: $(cat "$work/window.log")"
  timeout 90 "$player" --headless "${common[@]}" --data-dir "$work/headless-data-$size" --script "$work/headless.jsonl" \
    > "$work/headless.out" 2>&1 || fail "headless $size: exit $?: $(tail -5 "$work/headless.out")"

  python3 - "$source_dir/tests/e2e" "$work" "$size" <<'PY' || fail "the $size window and headless pictures differ"
import sys
sys.path.insert(0, sys.argv[1])
from png_compare import read_png
work, bad = sys.argv[2], False
want = tuple(int(v) for v in sys.argv[3].split("x"))
for name in ("title", "page"):
    w1, h1, b1, a = read_png(f"{work}/window-{name}.png")
    w2, h2, b2, b = read_png(f"{work}/headless-{name}.png")
    if (w1, h1) != want or (w1, h1) != (w2, h2):
        print(f"{name}: {w1}x{h1} in the window, {w2}x{h2} headless, {want[0]}x{want[1]} asked for")
        bad = True
        continue
    worst, off = 0, 0
    for y in range(h1):
        ra, rb = a[y], b[y]
        if ra == rb:
            continue
        for x in range(w1):
            d = max(abs(ra[x * b1 + c] - rb[x * b2 + c]) for c in range(3))
            worst = max(worst, d)
            off += d > 4
    if worst > 16 or off > w1 * h1 // 100:
        print(f"{name}: largest difference {worst}, {off} pixels off by more than 4")
        bad = True
sys.exit(1 if bad else 0)
PY
}
compare 1280x720
compare 1920x1080
echo "ok"
