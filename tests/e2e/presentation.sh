#!/usr/bin/env bash
# The player shows a fixture scene headless: a background colour, an image, a button, a group and a
# text typed in by a typewriter effect. The dumps name the objects by their formatted ids and give
# their screen rectangles; the text is part-way, then whole at its end; a click during the typing
# completes it at once; the screenshot matches the checked-in picture.
source "$(dirname "$0")/lib/common.sh"
fixture=$source_dir/tests/fixtures/e2e/presentation

# The installed content with the fixture story as android.ab.
cp -r "$content" "$work/content"
rm -f "$work/content/android.ab"
python3 - "$fixture" "$work/content/android.ab" <<'PY'
import os, sys, zipfile
root, out = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(out, "w") as z:
    for d, _, files in sorted(os.walk(os.path.join(root, "Assets"))):
        for f in sorted(files):
            z.write(os.path.join(d, f), os.path.relpath(os.path.join(d, f), root))
PY

# run NAME SCRIPT_LINES...: a 960 x 540 headless run on 33 ms frames.
run() {
  local name=$1
  shift
  printf '%s\n' "$@" '{"at":3000,"do":"quit"}' > "$work/$name.jsonl"
  timeout 60 "$player" --headless --screen 960x540 --fixed-step 33 --content-dir "$work/content" \
    --data-dir "$work/$name-data" --script "$work/$name.jsonl" --log "$work/$name.log" > "$work/$name.out" 2>&1 \
    || fail "$name: exit $?: $(tail -5 "$work/$name.out")"
  if grep -qi "error" "$work/$name.log"; then fail "$name: errors in the log: $(cat "$work/$name.log")"; fi
}

run plain "{\"at\":1300,\"do\":\"dump\",\"file\":\"$work/plain-1300.json\"}" \
          "{\"at\":2600,\"do\":\"dump\",\"file\":\"$work/plain-2600.json\"}"
run clicked "{\"at\":1000,\"do\":\"dump\",\"file\":\"$work/clicked-1000.json\"}" \
            '{"at":1200,"do":"click","x":480,"y":200}' \
            "{\"at\":1300,\"do\":\"dump\",\"file\":\"$work/clicked-1300.json\"}" \
            "{\"at\":1300,\"do\":\"screenshot\",\"file\":\"$work/shot.png\"}"

python3 - "$work" <<'PY' || fail "dumps"
import json, sys
work = sys.argv[1]
full = "The lamp flickers once, then holds steady."

def objects(path):
    found = {}
    def walk(o):
        found.setdefault(o["name"], o)
        for c in o.get("children", []):
            walk(c)
    for scene in json.load(open(path))["scenes"]:
        for o in scene["objects"]:
            walk(o)
    return found

def label(o):
    for c in o.get("children", []):
        for comp in c.get("components", []):
            if comp.get("type") == "Label":
                return comp.get("text")
    return None

errors = []
dump = objects(work + "/clicked-1000.json")
# Design size 1920 x 1080 on a 960 x 540 screen: every design length is halved.
rects = {
    "bg:bg:e2e-pres": (0, 0, 960, 540),
    "img:pic:e2e-pres": (50, 50, 150, 100),
    "btn:go:e2e-pres": (700, 50, 200, 60),
    # The group's members sit inside a component as wide and tall as their bounds.
    "component:grp:e2e-pres": (50, 250, 275, 55),
    "img:g1:e2e-pres": (55, 255, 100, 50),
    "img:g2:e2e-pres": (175, 270, 150, 30),
}
for name, want in rects.items():
    o = dump.get(name)
    if o is None:
        errors.append("no object " + name)
        continue
    r = o["rect"]
    got = (r["x"], r["y"], r["w"], r["h"])
    if any(abs(a - b) > 0.5 for a, b in zip(got, want)) or not o["visible"]:
        errors.append(f"{name}: rect {got}, visible {o['visible']}; want {want}")
line = dump.get("text:line:e2e-pres")
if line is None:
    errors.append("no text object")
else:
    r = line["rect"]
    if abs(r["x"] - 50) > 0.5 or abs(r["w"] - 850.5) > 0.5 or not 400 < r["y"] < 440:
        errors.append(f"text rect {r}")
if label(dump.get("text:ButtonText:e2e-pres", {})) != "Go":
    errors.append("the button has no label Go")
# Members hang inside the group, not at scene level.
group = dump.get("component:grp:e2e-pres", {})
if sorted(c["name"] for c in group.get("children", [])) != ["img:g1:e2e-pres", "img:g2:e2e-pres"]:
    errors.append("the group does not hold its two members")

def text_at(path):
    return label(objects(work + "/" + path).get("text:line:e2e-pres", {}))

checks = [
    ("clicked-1000.json", lambda t: t and full.startswith(t) and 5 < len(t) < len(full), "part-way"),
    ("plain-1300.json", lambda t: t and full.startswith(t) and len(t) < len(full), "still typing without a click"),
    ("plain-2600.json", lambda t: t == full, "whole at its end"),
    ("clicked-1300.json", lambda t: t == full, "whole right after the click"),
]
for path, ok, what in checks:
    t = text_at(path)
    if not ok(t):
        errors.append(f"{path}: text {t!r} is not {what}")
if errors:
    print("\n".join(errors))
    sys.exit(1)
PY

[ -s "$work/shot.png" ] || fail "no screenshot"
python3 "$source_dir/tests/e2e/png_compare.py" "$work/shot.png" "$fixture/expected.png" \
  || fail "the screenshot does not match $fixture/expected.png"
echo "ok"
