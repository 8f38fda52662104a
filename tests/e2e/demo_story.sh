#!/usr/bin/env bash
# The shipped demo story headless: the title's button and Space lead to the choice scene, where Space,
# Z and a click beside the buttons do not move on; its button takes the chosen branch. The screenshot
# of that branch is drawn at full size (the art is made at the story's design size).
source "$(dirname "$0")/lib/common.sh"

cat > "$work/script.jsonl" <<JSONL
{"at":1500,"do":"click","target":"btn:begin:demo-title"}
{"at":3000,"do":"key","key":"space"}
{"at":4500,"do":"key","key":"space"}
{"at":6000,"do":"dump","file":"$work/choice.json"}
{"at":6100,"do":"key","key":"space"}
{"at":6500,"do":"key","key":"z"}
{"at":7000,"do":"click","x":1500,"y":200}
{"at":8000,"do":"dump","file":"$work/still.json"}
{"at":8100,"do":"click","target":"btn:brave:demo-ch1-3"}
{"at":10000,"do":"screenshot","file":"$work/brave.png"}
{"at":10100,"do":"quit"}
JSONL
timeout 60 "$player" --headless --fixed-step 33 --seconds 20 --content-dir "$content" --data-dir "$work/data" \
  --log "$work/run.log" --script "$work/script.jsonl" > "$work/run.out" 2>&1 || fail "exit $?: $(tail -5 "$work/run.out")"

scene_ids() {  # the scene objects' names in a dump
  python3 - "$1" <<'PY'
import json, sys
tree = json.load(open(sys.argv[1]))
def walk(o):
    if o["name"].startswith("scene:"): yield o["name"]
    for c in o.get("children", []): yield from walk(c)
print(" ".join(n for s in tree["scenes"] for o in s["objects"] for n in walk(o)))
PY
}
case "$(scene_ids "$work/choice.json")" in *demo-ch1-3*) ;; *) fail "not on the choice scene: $(scene_ids "$work/choice.json")" ;; esac
case "$(scene_ids "$work/still.json")" in *demo-ch1-3*) ;; *) fail "Space, Z or a click left the choice: $(scene_ids "$work/still.json")" ;; esac
python3 - "$work/data" <<'PY' || fail "history after the choice"
import glob, json, sys
rows = []
for f in glob.glob(sys.argv[1] + "/*-sys"):
    rows += json.load(open(f, encoding="utf-8-sig")).get("game_log", [])
got = [r["uuid"] for r in rows]
assert got[-1] == "demo-brave-1" and "demo-careful-1" not in got, got
PY
python3 - "$work/brave.png" "$(dirname "$0")" <<'PY' || fail "the branch's screenshot"
import sys
sys.path.insert(0, sys.argv[2])
from png_compare import read_png
w, h, bpp, rows = read_png(sys.argv[1])
assert (w, h) == (1920, 1080), (w, h)
colours = {bytes(rows[y][x * bpp:x * bpp + 3]) for y in range(0, h, 8) for x in range(0, w, 8)}
assert len(colours) > 12, len(colours)
PY
echo "ok"
