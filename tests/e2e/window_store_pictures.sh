#!/usr/bin/env bash
# The store front's pictures: with covers, screenshots and avatars that can't be had (missing on the
# content network, an unreachable host), the home page, a store page and the profile show the
# placeholders and the scene's own art; no image without a picture is drawn as a white box.
source "$(dirname "$0")/lib/common.sh"
app=$build/korvanta
[ -x "$app" ] || fail "$app is not built"
source "$(dirname "$0")/lib/platform.sh"
require_double

pick_port
mkdir -p "$work/static/static"
cp "$source_dir/tests/fixtures/skeletal/puppet.png" "$work/static/static/cover.png"
python3 - "$source_dir/tests/fixtures/e2e/store_signin/platform.json" "$work/platform.json" "$base" <<'PY'
import json, sys
src, out, base = sys.argv[1:]
f = json.load(open(src))
ops = f["operations"]
ops["getConfig"]["data"]["korvanta"]["cdnBaseUrl"] = base
def item(i, src): return {"id": i, "src": src, "type": "default"}
home = {"seo": {}, "list": [
    {"key": "carousel", "sortOrder": 1, "list": [item(7, "/static/cover.png"), item(8, "/static/none.png")]},
    {"key": "showcase", "sortOrder": 2, "name": "Picks", "list": [item(7, ""), item(8, "")]}]}
ops["findClassify"] = [{"when": {"namespace": "korvanta/configuration/pages/index"},
                        "data": {"list": [{"value": home}]}}, ops["findClassify"]]
def store(i):
    data = {"name": "Game %d" % i, "cover": "/static/none.png", "screenshots": ["/static/none.png", "/static/cover.png"]}
    return {"id": i, "support_platform": ["android", "web"],
            "store_info": [{"store_id": i, "language": "default", "data": data}],
            "store_price": [{"country": "default", "korvcent": i}], "author": {"profile": {"nickname": {"value": "A"}}}}
ops["findStore"] = {"data": {"list": [store(8), store(7)]}}
json.dump(f, open(out, "w"))
PY
start_double --port "$port" --static "$work/static" --fixture "$work/platform.json"
content_for_double --store

store_signin_steps 2500 right-pass-e2e > "$work/script.jsonl"
cat >> "$work/script.jsonl" <<JSONL
{"at":7500,"do":"dump","file":"$work/home.json"}
{"at":7900,"do":"click","target":"Carousel:7"}
{"at":9500,"do":"dump","file":"$work/store.json"}
{"at":9700,"do":"click","target":"Button_Back"}
{"at":10300,"do":"click","target":"Tab_Profile"}
{"at":11200,"do":"dump","file":"$work/profile.json"}
JSONL
timeout 90 "$app" --headless --seconds 12 --content-dir "$dir" --data-dir "$work/data" \
  --log "$work/run.log" --script "$work/script.jsonl" > "$work/run.out" 2>&1 ||
  fail "exit $?: $(tail -5 "$work/run.out")"

python3 - "$work" <<'PY' || fail "pictures: $(tail -20 "$work/run.log")"
import json, sys
work = sys.argv[1]
def images(path):
    """(path, image fields, rect) of every visible image of the dump."""
    out = []
    def walk(o, p):
        p = p + "/" + o["name"] if p else o["name"]
        if o["visible"]:
            out.extend((p, c, o["rect"]) for c in o["components"] if c["type"] == "Image" and c.get("enabled", True))
        for c in o.get("children", []): walk(c, p)
    for s in json.load(open(path))["scenes"]:
        for r in s["objects"]: walk(r, "")
    return out
bad, stand_ins = [], set()
for name in ("home", "store", "profile"):
    shown = images(f"{work}/{name}.json")
    assert shown, name
    for p, c, rect in shown:
        colour = c["color"]
        r, g, b, a = (int(colour[i:i + 2], 16) for i in (1, 3, 5, 7))
        if c["sprite"] is None and c.get("placeholder"):
            stand_ins.add((name, p.rsplit("/", 1)[-1], c["placeholder"]))
        elif c["sprite"] is None and min(r, g, b) >= 0xE0 and a >= 0x40 and rect["w"] > 2 and rect["h"] > 2:
            bad.append(f"{name}: {p} is a {colour} box without a picture")
assert not bad, "\n".join(bad)
# The carousel's page dots are round and centred under it.
home = {p: (c, rect) for p, c, rect in images(f"{work}/home.json")}
dots = [(p, c, r) for p, (c, r) in home.items() if p.rsplit("/", 1)[-1].startswith("Dot_")]
assert len(dots) == 2, sorted(home)
assert all(c["sprite"] == "Store/dot" for _, c, _ in dots), dots
carousel = home[dots[0][0].rsplit("/", 2)[0]][1]
middle = sum(r["x"] + r["w"] / 2 for _, _, r in dots) / len(dots)
assert abs(middle - (carousel["x"] + carousel["w"] / 2)) < 1, (middle, carousel)
# The covers, screenshot and avatar that could not be had show their placeholders.
for want in [("home", "Carousel:8", "Store/picture"), ("home", "ProfilePicture", "Store/avatar"),
             ("store", "MainImg", "Store/picture"), ("profile", "Profile_AvatarImg", "Store/avatar")]:
    assert want in stand_ins, (want, sorted(stand_ins))
PY
echo "ok"
