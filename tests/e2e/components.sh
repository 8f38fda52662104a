#!/usr/bin/env bash
# A component placed with params shows them, scaled from its editor size; after three scenes a game
# log shows their history in order; dragging the log moves its texts together, and a press held on
# it while dragging neither shows the fast-forward ring nor fast-forwards the story.
source "$(dirname "$0")/lib/common.sh"
fixtures=$source_dir/tests/fixtures/e2e/components

cp -r "$content" "$work/content"
rm -f "$work/content/android.ab"
cp "$fixtures/settings.json" "$work/content/settings.json"
bundle_game_json "$fixtures/game.json" "$work/content/android.ab"

# Screen pixels are design units (1920 x 1080). The log's box is (100, 100, 1200, 300); the drag
# presses inside it, pulls up by 100 px in 5 steps and holds the press past 1.5 s.
cat > "$work/run.jsonl" <<EOF
{"at":400,"do":"dump","file":"$work/component.json"}
{"at":600,"do":"click","x":1600,"y":540}
{"at":1000,"do":"click","x":1600,"y":540}
{"at":1400,"do":"click","x":1600,"y":540}
{"at":1800,"do":"dump","file":"$work/log.json"}
{"at":2000,"do":"down","x":700,"y":350}
{"at":2040,"do":"move","x":700,"y":330}
{"at":2080,"do":"move","x":700,"y":310}
{"at":2120,"do":"move","x":700,"y":290}
{"at":2160,"do":"move","x":700,"y":270}
{"at":2200,"do":"move","x":700,"y":250}
{"at":2400,"do":"dump","file":"$work/dragged.json"}
{"at":3000,"do":"dump","file":"$work/held.json"}
{"at":3900,"do":"up","x":700,"y":250}
{"at":4300,"do":"dump","file":"$work/released.json"}
{"at":4500,"do":"quit"}
EOF
timeout 60 "$player" --headless --fixed-step 33 --content-dir "$work/content" --data-dir "$work/data" \
  --script "$work/run.jsonl" --log "$work/run.log" > "$work/run.out" 2>&1 \
  || fail "exit $?: $(tail -5 "$work/run.out")"
if grep -qi "error" "$work/run.log"; then fail "errors in the log: $(cat "$work/run.log")"; fi

python3 - "$work" <<'PY' || fail "dumps"
import json, sys
work = sys.argv[1]

def objects(path):
    found = {}
    def walk(o, parent):
        o["parent"] = parent
        found.setdefault(o["name"], o)
        for c in o.get("children", []):
            walk(c, o)
    for scene in json.load(open(path))["scenes"]:
        for o in scene["objects"]:
            walk(o, None)
    return found

def label(o):
    for c in [o] + o.get("children", []):
        for comp in c.get("components", []):
            if comp.get("type") == "Label":
                return comp.get("text")
    return None

def log_texts(path):
    log = objects(work + "/" + path).get("gameLog:log:k4")
    if log is None:
        return None
    return [(label(c), c["rect"]) for c in log.get("children", []) if c["visible"]]

errors = []
def near(got, want, tol, what):
    if any(abs(a - b) > tol for a, b in zip(got, want)):
        errors.append(f"{what}: {got}, want {want}")

# The component: 800 x 600 designed, placed at 400 x 300; its text child shows the given param.
dump = objects(work + "/component.json")
card = dump.get("component:card:k1")
greet = dump.get("text:greet:k1")
if card is None or greet is None:
    errors.append("no component or no text child")
else:
    r = card["rect"]
    near((r["x"], r["y"], r["w"], r["h"]), (100, 100, 400, 300), 0.5, "component rect")
    if label(greet) != "Hello Mira":
        errors.append(f"component text {label(greet)!r}")
    if greet["parent"]["name"] != "component:card:k1":
        errors.append("the text is not a child of the component")
    g = greet["rect"]
    near((g["x"], g["w"]), (150, 300.5), 0.5, "text child x, w (half size)")
    near((g["y"],), (125,), 6, "text child y")

# The game log: the history of the three scenes, oldest first, texts stacked in the box.
before = log_texts("log.json")
want = ["First title", "First line", "Second title", "Second line", "Third title", "Third line"]
if before is None:
    errors.append("no game log in scene k4")
else:
    if [t for t, _ in before] != want:
        errors.append(f"log texts {[t for t, _ in before]}")
    if before and abs(before[0][1]["x"] - 100) > 0.5:
        errors.append(f"the first log text is not at the box's left edge: {before[0][1]}")
    ys = [r["y"] for _, r in before]
    if ys != sorted(ys) or not 95 < ys[0] < 110:
        errors.append(f"log texts not stacked from the top of the box: {ys}")
    # The drag moved every text up by the 100 px pulled, and holding still keeps them there.
    for path in ("dragged.json", "held.json", "released.json"):
        after = log_texts(path)
        if after is None or len(after) != len(before):
            errors.append(f"{path}: log texts {after}")
            continue
        for (t, r0), (_, r1) in zip(before, after):
            if abs((r0["y"] - r1["y"]) - 100) > 0.5 or abs(r0["x"] - r1["x"]) > 0.01:
                errors.append(f"{path}: {t} moved from {r0} to {r1}")

def ring(path):
    o = objects(work + "/" + path).get("LoadingCycle(Clone)")
    return bool(o and o["visible"])
for path in ("dragged.json", "held.json"):
    if ring(path):
        errors.append(f"{path}: the fast-forward ring shows while dragging")
if errors:
    print("\n".join(errors))
    sys.exit(1)
PY

# No fast-forward: scene k5 was never reached.
python3 - "$work/data/e2e-comp-sys" <<'PY' || fail "history"
import json, sys
rows = json.load(open(sys.argv[1], encoding="utf-8-sig"))["game_log"]
uuids = [r["uuid"] for r in rows]
assert uuids == ["k1", "k2", "k3"], uuids
PY
echo "ok"
