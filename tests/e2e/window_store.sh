#!/usr/bin/env bash
# The store front's window (under a virtual X server): without --screen it takes the layout's portrait
# shape, 90% of the display's height, and draws the layout filling it at that size.
source "$(dirname "$0")/lib/common.sh"
app=$build/korvanta
[ -x "$app" ] || fail "$app is not built"
command -v xvfb-run > /dev/null || fail "xvfb-run is missing (scripts/setup.sh installs it)"

cat > "$work/script.jsonl" <<JSONL
{"at":1500,"do":"screenshot","file":"$work/store.png"}
{"at":1500,"do":"dump","file":"$work/store.json"}
{"at":1600,"do":"quit"}
JSONL
# No network: the sign-in screen stands alone.
timeout 60 xvfb-run -a -s "-screen 0 1920x1080x24" "$app" --fixed-step 33 --content-dir "$content" \
  --data-dir "$work/data" --log "$work/run.log" --script "$work/script.jsonl" > "$work/run.out" 2>&1 ||
  fail "exit $?: $(tail -5 "$work/run.out")"
grep -q "drawing headless" "$work/run.log" && fail "no window could be made: $(cat "$work/run.log")"

python3 - "$source_dir/tests/e2e" "$work" <<'PY' || fail "the store's window"
import json, sys
sys.path.insert(0, sys.argv[1])
from png_compare import read_png
work = sys.argv[2]
w, h, bpp, rows = read_png(work + "/store.png")
assert abs(h - 972) <= 1, f"{w}x{h}: not 90% of the 1080 display's height"
assert abs(w / h - 1170 / 2532) < 0.003, f"{w}x{h}: not the layout's 1170:2532 shape"
dump = json.load(open(work + "/store.json"))
assert (dump["screen"]["width"], dump["screen"]["height"]) == (w, h), dump["screen"]
canvas = next(o for s in dump["scenes"] for o in s["objects"] if o["name"] == "Canvas")
login = next(c for c in canvas["children"] if c["name"] == "LoginPanel")
assert login["visible"] and abs(login["rect"]["w"] - w) < 1 and abs(login["rect"]["h"] - h) < 1, login["rect"]
# The sign-in button is drawn where the dump puts it (no black bars, no stretched frame).
b = next(c for c in login["children"] if c["name"] == "Button_Login")["rect"]
x, y = int(b["x"] + b["w"] * 0.15), int(b["y"] + b["h"] / 2)  # left of its caption
r, g, bl = rows[y][x * bpp:x * bpp + 3]
assert r > 180 and g > 150 and bl < 160, f"the sign-in button is {r},{g},{bl}"
PY
echo "ok"
