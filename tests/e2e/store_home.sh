#!/usr/bin/env bash
# The store front's home page against the platform double: after the sign-in the home screen
# builds a section of every kind from the home configuration, stacks them by sortOrder, loads the
# covers from the content network, and a click on a carousel cover opens that game's store page.
# Started again on the same data folder, the stored session shows the same home sections, and a
# search from the tab bar lists a card with the game's title. The bar shows the home tab selected
# from the first frame of the home page on, and on the item cards the title, the author, the price
# and the platform icons lie clear of each other.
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
def item(i, src="/static/cover.png"): return {"id": i, "src": src, "type": "default"}
home = {"seo": {}, "list": [
    {"key": "banner", "sortOrder": 3, "list": [item(7), item(8, "")]},
    {"key": "carousel", "sortOrder": 1, "list": [item(7), item(8)]},
    {"key": "classify", "sortOrder": 2, "name": "Genres", "list": [{"name": "All", "list": [item(8, ""), item(7, "")]}]},
    {"key": "showcase", "sortOrder": 4, "name": "Picks", "list": [item(7, ""), item(8, "")]},
    {"key": "log", "sortOrder": 5, "name": "News", "list": [{"name": "Updates", "list": [{"uuid": "n1"}]}]}]}
ops["findClassify"] = [{"when": {"namespace": "korvanta/configuration/pages/index"},
                        "data": {"list": [{"value": home}]}}, ops["findClassify"]]
def store(i):
    return {"id": i, "support_platform": ["android"],
            "store_info": [{"store_id": i, "language": "default", "name": "Game %d" % i, "introduction": "About %d" % i,
                            "labels": ["tale"], "data": {"cover": "/static/cover.png", "name": "Game %d" % i}}],
            "store_price": [{"country": "default", "korvcent": i}], "author": {"profile": {"nickname": {"value": "A"}}}}
ops["findStore"] = {"data": {"list": [store(8), store(7)]}}
ops["findArticle"] = {"data": {"list": [{"uuid": "n1", "headline": "Hello", "published_at": "2026-12-29T10:00:00Z"}]}}
json.dump(f, open(out, "w"))
PY

start_double --port "$port" --static "$work/static" --fixture "$work/platform.json"

content_for_double --store

store_signin_steps 2500 right-pass-e2e > "$work/script.jsonl"
cat >> "$work/script.jsonl" <<JSONL
{"at":7500,"do":"dump","file":"$work/home.json"}
{"at":7900,"do":"click","target":"Carousel:7"}
{"at":8500,"do":"dump","file":"$work/store.json"}
JSONL
timeout 90 "$app" --headless --seconds 9 --content-dir "$dir" --data-dir "$work/data" \
  --log "$work/run.log" --script "$work/script.jsonl" > "$work/run.out" 2>&1 ||
  fail "exit $?: $(tail -5 "$work/run.out")"

# objects(DUMP): every object of a dump by its path.
cat > "$work/dumps.py" <<'PY'
import json, sys
def objects(path):
    out = {}
    def walk(o, p):
        p = p + "/" + o["name"] if p else o["name"]
        out[p] = o
        for c in o.get("children", []): walk(c, p)
    for s in json.load(open(path))["scenes"]:
        for r in s["objects"]: walk(r, "")
    return out
def component(o, kind):
    return next(c for c in o["components"] if c["type"] == kind)
# The tabs styled as selected: icon on, other icon transparent, caption in the selected colour.
def selected_tabs(doc):
    bar = "Canvas/HUD_Bottom"
    selected = component(doc[bar], "HUD_Bottom").get("SelectedColor", "#E8C872FF")
    out = []
    for tab in doc[bar]["children"]:
        p = bar + "/" + tab["name"]
        on = doc[p + "/OnImg"]["visible"]
        assert component(doc[p + "/OffImg"], "Image")["color"] == ("#00000000" if on else "#FFFFFFFF"), p
        assert component(doc[p + "/Label"], "Label")["color"] == (selected if on else "#FFFFFFFF"), p
        if on: out.append(tab["name"])
    return out
# The shown parts of an item card, each inside the card and none over another.
def card_parts_clear(doc, card):
    names = ["Text_Main", "Text_Sub", "PriceBase"] + ["Platforms/" + n for n in ("Web", "Android", "Ios", "Windows")]
    parts = [(n, doc[card + "/" + n]["rect"]) for n in names if doc[card + "/" + n]["visible"]]
    box = doc[card]["rect"]
    def inside(r):
        return (r["x"] >= box["x"] - 0.01 and r["y"] >= box["y"] - 0.01 and
                r["x"] + r["w"] <= box["x"] + box["w"] + 0.01 and r["y"] + r["h"] <= box["y"] + box["h"] + 0.01)
    def meet(a, b):
        return (min(a["x"] + a["w"], b["x"] + b["w"]) - max(a["x"], b["x"]) > 0.01 and
                min(a["y"] + a["h"], b["y"] + b["h"]) - max(a["y"], b["y"]) > 0.01)
    for i, (n, r) in enumerate(parts):
        assert inside(r), (card, n, r, box)
        for m, q in parts[i + 1:]:
            assert not meet(r, q), (card, n, r, m, q)
    return [n for n, _ in parts]
PY

python3 - "$work" "$work/home.json" "$work/store.json" <<'PY' || fail "home page: $(tail -20 "$work/run.log")"
import sys
sys.path.insert(0, sys.argv.pop(1))
from dumps import objects, component, selected_tabs, card_parts_clear
home, store = objects(sys.argv[1]), objects(sys.argv[2])
sec = "Canvas/HomePanel/Scroll/Sections"
names = [o["name"] for o in home[sec]["children"]]
assert names == ["carousel", "classify", "banner", "showcase", "log"], names
tops = [home[sec + "/" + n]["rect"]["y"] for n in names]
heights = [home[sec + "/" + n]["rect"]["h"] for n in names]
# Each 30 units under the one above (screen units: the carousel is 700 units high).
gaps = [tops[i] - (tops[i - 1] + heights[i - 1]) for i in range(1, len(names))]
assert all(abs(g - 30 * heights[0] / 700) < 0.1 for g in gaps), (tops, heights, gaps)
def image(path):
    return next(c for c in home[path]["components"] if c["type"] == "Image")
for page in ("carousel/Viewport/Content/Carousel:7", "carousel/Viewport/Content/Carousel:8", "banner/Viewport/Strip/Banner:7"):
    assert image(sec + "/" + page)["sprite"] is not None, page
assert sec + "/banner/Viewport/Strip/Banner:8" not in home
assert home[sec + "/classify/Viewport/Strip/Classify:8"]["visible"]
assert home[sec + "/log/Rows/Article:n1"]["visible"]
assert store["Canvas/StorePanel"]["visible"] and not store["Canvas/HomePanel"]["visible"]
assert selected_tabs(home) == ["Tab_Home"], selected_tabs(home)
def text(path):
    return component(home[path], "Label")["text"]
for card in ("classify/Viewport/Strip/Classify:8", "showcase/Grid/Showcase:7", "showcase/Grid/Showcase:8"):
    card = sec + "/" + card
    shown = card_parts_clear(home, card)
    assert text(card + "/Text_Main") == "Game " + card[-1] and text(card + "/Text_Sub") == "A", card
    if "Showcase" in card:
        assert shown == ["Text_Main", "Text_Sub", "PriceBase", "Platforms/Android"], (card, shown)
PY
grep -qF '"StorePanel"' "$work/data/prefs.json" || fail "the store page was not remembered as the last screen"

# A restart on the same data folder: the stored session is taken up with no sign-in.
cat > "$work/again.jsonl" <<JSONL
{"at":1,"do":"dump","file":"$work/start2.json"}
{"at":4000,"do":"dump","file":"$work/home2.json"}
{"at":4200,"do":"click","target":"Tab_Search"}
{"at":4600,"do":"click","target":"Input"}
{"at":5000,"do":"type","text":"Game"}
{"at":5400,"do":"click","target":"Button_Search"}
{"at":7000,"do":"dump","file":"$work/search.json"}
JSONL
timeout 90 "$app" --headless --seconds 7.5 --content-dir "$dir" --data-dir "$work/data" \
  --log "$work/run2.log" --script "$work/again.jsonl" > "$work/run2.out" 2>&1 ||
  fail "restart: exit $?: $(tail -5 "$work/run2.out")"

python3 - "$work" "$work/home.json" "$work/start2.json" "$work/home2.json" "$work/search.json" <<'PY' || fail "restart: $(tail -20 "$work/run2.log")"
import json, sys
sys.path.insert(0, sys.argv.pop(1))
from dumps import objects, selected_tabs
first, start, again, search = (objects(p) for p in sys.argv[1:])
sec = "Canvas/HomePanel/Scroll/Sections"
# Taken at the start of the second frame: what the first frame drew.
frame = json.load(open(sys.argv[2]))["frame"]
assert frame == 2, frame
assert start["Canvas/HomePanel"]["visible"], "the first frame does not show the home page"
assert selected_tabs(start) == ["Tab_Home"], selected_tabs(start)
assert again["Canvas/HomePanel"]["visible"] and not again["Canvas/LoginPanel"]["visible"]
assert selected_tabs(again) == ["Tab_Home"], selected_tabs(again)
def sections(doc):
    return sorted((p[len(sec):], o["visible"]) for p, o in doc.items() if p.startswith(sec + "/") and ":" in o["name"])
assert sections(first), "no home items after the sign-in"
assert sections(again) == sections(first), (sections(first), sections(again))
def text(doc, path):
    return next(c["text"] for c in doc[path]["components"] if "text" in c)
card = "Canvas/SearchPanel/Scroll/Container/Card:7"
assert search["Canvas/SearchPanel"]["visible"], "the search screen is not shown"
assert card in search and search[card]["visible"], sorted(p for p in search if "SearchPanel/Scroll" in p)
assert text(search, card + "/Text_Main") == "Game 7", text(search, card + "/Text_Main")
assert text(search, card + "/Text_Sub") == "About 7"
assert selected_tabs(search) == ["Tab_Search"], selected_tabs(search)
PY
echo "ok"
