#!/usr/bin/env bash
# The shipped demo story headless: Space leads from the title to the choice scene; there Space, Z, a
# long press and a click beside the buttons do not move on, and a click on a button takes its branch.
# The branch's background is drawn pixel for pixel (the art is made at the story's own size).
source "$(dirname "$0")/lib/common.sh"

{
  echo '{"at":1500,"do":"click","target":"btn:begin:demo-title"}'
  for at in 2500 3300 4100 4900 5700 6500 7300 8100 8900; do  # each finishes a text or moves on
    echo "{\"at\":$at,\"do\":\"key\",\"key\":\"space\"}"
  done
  cat <<JSONL
{"at":9500,"do":"dump","file":"$work/choice.json"}
{"at":9600,"do":"key","key":"space"}
{"at":9900,"do":"key","key":"z"}
{"at":10200,"do":"click","x":960,"y":300}
{"at":10500,"do":"keydown","key":"space"}
{"at":12500,"do":"keyup","key":"space"}
{"at":13500,"do":"dump","file":"$work/still.json"}
{"at":13600,"do":"click","target":"btn:brave:demo-ch1-3"}
{"at":15500,"do":"dump","file":"$work/brave.json"}
{"at":15500,"do":"screenshot","file":"$work/brave.png"}
{"at":15600,"do":"quit"}
JSONL
} > "$work/script.jsonl"
timeout 60 "$player" --headless --fixed-step 33 --seconds 20 --content-dir "$content" --data-dir "$work/data" \
  --log "$work/run.log" --script "$work/script.jsonl" > "$work/run.out" 2>&1 || fail "exit $?: $(tail -5 "$work/run.out")"

# scene DUMP: the uuid of the scene shown (the object under SceneCanvas) and its visible buttons.
scene() {
  python3 - "$1" <<'PY'
import json, sys
tree = json.load(open(sys.argv[1]))
def find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
        hit = find(o.get("children", []), name)
        if hit:
            return hit
canvas = find([o for s in tree["scenes"] for o in s["objects"]], "SceneCanvas")
def buttons(o):
    if o["visible"] and o["name"].startswith("btn:"):
        yield o["name"].split(":")[1]
    for c in o.get("children", []):
        yield from buttons(c)
for s in canvas["children"]:
    print(s["name"], *sorted(buttons(s)))
PY
}
[ "$(scene "$work/choice.json")" = "demo-ch1-3 brave careful" ] || fail "not on the choice scene: $(scene "$work/choice.json")"
[ "$(scene "$work/still.json")" = "demo-ch1-3 brave careful" ] ||
  fail "Space, Z, a long press or a click beside the buttons left the choice: $(scene "$work/still.json")"
[ "$(scene "$work/brave.json")" = "demo-brave-1" ] || fail "the button did not take its branch: $(scene "$work/brave.json")"
python3 - "$work/data" <<'PY' || fail "history"
import glob, json, sys
rows = []
for f in glob.glob(sys.argv[1] + "/*-sys"):
    rows += json.load(open(f, encoding="utf-8-sig")).get("game_log", [])
got = [r["uuid"] for r in rows]
assert got == ["demo-ch1-1", "demo-ch1-2", "demo-ch1-3", "demo-brave-1"], got
PY
python3 - "$work/brave.png" "$source_dir/content/demo/Assets/AssetBundleResources/img/bg-forest.png" "$(dirname "$0")" <<'PY' ||
import sys
sys.path.insert(0, sys.argv[3])
from png_compare import read_png
w, h, bpp, shot = read_png(sys.argv[1])
bw, bh, bbpp, bg = read_png(sys.argv[2])
assert (w, h) == (bw, bh) == (1920, 1080), ((w, h), (bw, bh))
off = 0  # the sky and trees left of the figure and above the panel show the picture as it is
for y in range(0, 700, 2):
    for x in range(0, 1200, 2):
        off += max(abs(shot[y][x * bpp + c] - bg[y][x * bbpp + c]) for c in range(3)) > 6
assert off < 350 * 600 // 200, off
PY
  fail "the branch's background is not drawn at its own size"
echo "ok"
