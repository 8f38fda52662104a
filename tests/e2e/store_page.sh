#!/usr/bin/env bash
# The store page against the platform double: sign in and search; open a priced game, buy it, press
# buy again (refused, nothing sent; the popup's numbers carry captions), scroll the page to its last
# comment and leave it with Escape; open a game without a price
# (no old price, nothing to pay with); then, with the network gone, open an owned game whose bundle is
# on disk: it still offers play and says that the store cannot be reached.
source "$(dirname "$0")/lib/common.sh"
app=$build/korvanta
[ -x "$app" ] || fail "$app is not built"
fixtures=$source_dir/tests/fixtures/e2e/store_page
source "$(dirname "$0")/lib/platform.sh"
require_double

pick_port
mkdir -p "$work/static" "$work/data/AssetBundles"
echo "installed before the run" > "$work/data/AssetBundles/10.ab"
python3 - "$fixtures/platform.json" "$work/platform.json" "$base" <<'PY'
import json, sys
src, out, base = sys.argv[1:]
def game(i, name, prices):
    return {"id": i, "support_platform": ["android"],
            "store_info": [{"uuid": "i-%d" % i, "store_id": i, "language": "default", "name": name,
                            "introduction": "About " + name, "data": {"name": name}}],
            "store_price": prices, "author": {"profile": {"nickname": {"value": "Writer"}}}}
stores = [game(7, "Priced game", [{"store_id": 7, "country": "default", "korvcent": 120}]),
          game(8, "Unpriced game", []), game(10, "Owned game", [{"store_id": 10, "country": "default", "korvcent": 50}])]
comments = [{"uuid": "c-%d" % n, "store_id": 7, "vote": 1 if n % 2 else -1, "comment": "Comment number %d" % n,
             "user": {"uuid": "u-%d" % n, "profile": {"nickname": {"value": "Reader %d" % n}}}} for n in range(1, 9)]
text = open(src).read().replace("@STORES@", json.dumps(stores)).replace("@COMMENTS@", json.dumps(comments))
open(out, "w").write(text.replace("@BASE@", base))
PY

start_double --port "$port" --static "$work/static" --fixture "$work/platform.json"
content_for_double --store

store_signin_steps 2500 right-pass-page > "$work/script.jsonl"
cat >> "$work/script.jsonl" <<JSONL
{"at":6500,"do":"click","target":"Tab_Search"}
{"at":7000,"do":"click","target":"Button_Search"}
{"at":8600,"do":"click","target":"Card:7"}
{"at":10000,"do":"dump","file":"$work/priced.json"}
{"at":10100,"do":"click","target":"HUD_BuyBtn"}
{"at":10500,"do":"click","target":"BuyBtn"}
{"at":12000,"do":"click","target":"BuyBtn"}
{"at":12800,"do":"dump","file":"$work/bought.json"}
{"at":12900,"do":"click","target":"InfoPopup"}
{"at":13300,"do":"drag","x":960,"y":900,"toX":960,"toY":150,"frames":20}
{"at":14300,"do":"drag","x":960,"y":900,"toX":960,"toY":150,"frames":20}
{"at":15300,"do":"dump","file":"$work/scrolled.json"}
{"at":15400,"do":"key","key":"escape"}
{"at":15900,"do":"click","target":"Card:8"}
{"at":17300,"do":"click","target":"HUD_BuyBtn"}
{"at":17700,"do":"dump","file":"$work/unpriced.json"}
{"at":17800,"do":"click","target":"Btn_CloseBill"}
{"at":18200,"do":"click","target":"Button_Back"}
{"at":18600,"do":"offline"}
{"at":18800,"do":"click","target":"Card:10"}
{"at":20500,"do":"dump","file":"$work/offline.json"}
JSONL
timeout 90 "$app" --headless --seconds 21 --content-dir "$dir" --data-dir "$work/data" \
  --log "$work/run.log" --script "$work/script.jsonl" > "$work/run.out" 2>&1 ||
  fail "exit $?: $(tail -5 "$work/run.out")"

python3 - "$work" "$(dirname "$0")/lib" <<'PY' || fail "screens: $(tail -30 "$work/run.log")"
import json, os, sys
work = sys.argv[1]
sys.path.insert(0, sys.argv[2])
import dump_tree
from dump_tree import objects, visible
def load(name): return dump_tree.load(work, name)
page = "Mobile/Canvas/StorePanel"
def obj(doc, path): return objects(doc).get(page + "/" + path if path else page)
def shown(doc, path):
    o = obj(doc, path)
    return bool(o and o["visible"])
def text(doc, path):
    o = obj(doc, path)
    found = [c["text"] for c in (o or {}).get("components", []) if "text" in c]
    return found[0] if found else None
content = "Scroll/Content/"
def inside(a, b):
    return a["x"] >= b["x"] - 0.5 and a["y"] >= b["y"] - 0.5 and a["x"] + a["w"] <= b["x"] + b["w"] + 0.5 and a["y"] + a["h"] <= b["y"] + b["h"] + 0.5
def overlap(a, b):
    return a["x"] < b["x"] + b["w"] and b["x"] < a["x"] + a["w"] and a["y"] < b["y"] + b["h"] and b["y"] < a["y"] + a["h"]

priced = load("priced.json")
assert shown(priced, "") and text(priced, "Text_Title") == "Priced game", text(priced, "Text_Title")
assert shown(priced, content + "ActionArea/HUD_BuyBtn")
assert text(priced, "Bill_BotHUD/Number_GamePrice") == "120", text(priced, "Bill_BotHUD/Number_GamePrice")

bought = load("bought.json")
assert text(bought, "InfoPopup/Text_InfoPopUp") == "Failed to purchase, already in collections.", text(bought, "InfoPopup/Text_InfoPopUp")
assert not shown(bought, content + "ActionArea/HUD_BuyBtn") and shown(bought, content + "ActionArea/DownloadBtn")
# The buying popup says what its numbers are and that its button buys.
for label, caption in [("Label_GamePrice", "Price"), ("Label_Cost", "Cost"), ("Label_PlayerCoin", "Your balance"),
                       ("Label_Result", "After purchase"), ("BuyBtn/Label_BuyNow", "Buy now")]:
    assert shown(bought, "Bill_BotHUD/" + label) and text(bought, "Bill_BotHUD/" + label) == caption, label
assert text(bought, "Bill_BotHUD/Number_PlayerCoin") == "500" and text(bought, "Bill_BotHUD/BuyBtn/Text_BuyPrice") == "120"

scrolled = load("scrolled.json")
screen = {"x": 0, "y": 0, "w": scrolled["screen"]["width"], "h": scrolled["screen"]["height"]}
view = obj(scrolled, "Scroll")["rect"]
rows = [c for c in obj(scrolled, content + "CommentContainer")["children"] if c["visible"]]
assert len(rows) == 8, [r["name"] for r in rows]
last = rows[-1]
assert inside(last["rect"], view) and inside(last["rect"], screen), (last["rect"], view)
assert any(c.get("text") == "Comment number 8" for o in last["children"] for c in o["components"]), last
back = obj(scrolled, "Button_Back")
assert back["visible"] and inside(back["rect"], screen) and not overlap(back["rect"], view), (back["rect"], view)
leave = obj(scrolled, content + "Comment_Bought/Button_LeaveComment")
assert leave["visible"] and not overlap(leave["rect"], back["rect"]), (leave["rect"], back["rect"])

unpriced = load("unpriced.json")
assert text(unpriced, "Text_Title") == "Unpriced game", text(unpriced, "Text_Title")
assert shown(unpriced, "Bill_BotHUD")
for label in ["Number_GamePrice", "Number_Cost", "Number_Result", "BuyBtn/Text_BuyPrice"]:
    assert text(unpriced, "Bill_BotHUD/" + label) == "-", (label, text(unpriced, "Bill_BotHUD/" + label))
assert not shown(unpriced, "Bill_BotHUD/BuyBtn") and not shown(unpriced, "Bill_BotHUD/ChargeBtn")

offline = load("offline.json")
assert text(offline, "Text_Title") == "Owned game", text(offline, "Text_Title")
assert shown(offline, content + "ActionArea/PlayBtn"), "no play offline"
assert not shown(offline, content + "ActionArea/HUD_BuyBtn") and not shown(offline, content + "ActionArea/Btn_Cart")
assert not shown(offline, content + "ActionArea/Obj_Trial")
assert shown(offline, content + "Text_StoreStatus") and text(offline, content + "Text_StoreStatus") == "The store cannot be reached."
PY

python3 - "$work/requests.jsonl" <<'PY' || fail "requests to the double: $(cat "$work/requests.jsonl")"
import json, sys
reqs = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
def asked(field): return [r["body"].get("variables") for r in reqs if isinstance(r["body"], dict) and field + "(" in r["body"].get("query", "")]
assert asked("addCartCheckout") == [{"cart_store_uuid": ["77777777-7777-4777-8777-777777777777"]}], asked("addCartCheckout")
assert asked("addCartStore") == [{"store_id": 7}], asked("addCartStore")
# The search cards ask once per game; the pages of 7 and 8 once more, the owned game's (offline) not.
ids = [v.get("id") for v in asked("findStoreAssetBundleUrl")]
assert ids.count(8) == ids.count(10) + 1 and ids.count(7) == ids.count(8), ids
PY
echo "ok"
