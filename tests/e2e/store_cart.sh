#!/usr/bin/env bash
# The cart and the collection against the platform double: sign in, find a game on the search screen,
# put it in the cart from its card, go to the cart, select it (the total against the balance shows the
# purchase control), buy it, find it in the collection's installable section, install it (the official
# bundle is downloaded byte for byte), see it move to the installed section with its play control, play
# it, and land on the store front again when the story ends.
source "$(dirname "$0")/lib/common.sh"
app=$build/korvanta
[ -x "$app" ] || fail "$app is not built"
fixtures=$source_dir/tests/fixtures/e2e/store_cart
source "$(dirname "$0")/lib/platform.sh"
require_double

pick_port
mkdir -p "$work/static/bundles"
bundle_game_json "$fixtures/story.json" "$work/static/bundles/7.ab"
echo '{"app": {"uuid": "e2e-cart"}, "served": "cdn"}' > "$work/static/game.json"
python3 - "$fixtures" "$work/platform.json" "$base" "$work/static/bundles/7.ab" <<'PY'
import json, os, sys, zlib
fixtures, out, base, bundle = sys.argv[1:]
crc = str(zlib.crc32(open(bundle, "rb").read()))
store = json.dumps(json.load(open(os.path.join(fixtures, "store.json"))))
text = open(os.path.join(fixtures, "platform.json")).read()
open(out, "w").write(text.replace("@STORE@", store).replace("@BASE@", base).replace("@CRC@", crc))
PY

start_double --port "$port" --static "$work/static" --fixture "$work/platform.json"

content_for_double --store

# Real time: replies and the download take real time to come. The story exits 2.5 s after it shows.
store_signin_steps 2500 right-pass-cart > "$work/script.jsonl"
cat >> "$work/script.jsonl" <<JSONL
{"at":7000,"do":"click","target":"Tab_Search"}
{"at":7500,"do":"click","target":"Button_Search"}
{"at":9000,"do":"dump","file":"$work/search.json"}
{"at":9100,"do":"click","target":"Btn_Cart"}
{"at":10000,"do":"dump","file":"$work/carted.json"}
{"at":10100,"do":"click","target":"Btn_GotoCart"}
{"at":11500,"do":"dump","file":"$work/cart.json"}
{"at":11600,"do":"click","target":"Toggle"}
{"at":12000,"do":"dump","file":"$work/selected.json"}
{"at":12100,"do":"click","target":"Button_Purchase"}
{"at":13500,"do":"dump","file":"$work/bought.json"}
{"at":13600,"do":"click","target":"Tab_Bought"}
{"at":15000,"do":"dump","file":"$work/collection.json"}
{"at":15100,"do":"click","target":"Btn_Save"}
{"at":17500,"do":"dump","file":"$work/installed.json"}
{"at":17600,"do":"click","target":"Btn_Play"}
{"at":20000,"do":"dump","file":"$work/playing.json"}
{"at":24000,"do":"dump","file":"$work/back.json"}
JSONL
timeout 90 "$app" --headless --seconds 24.5 --content-dir "$dir" --data-dir "$work/data" \
  --log "$work/run.log" --script "$work/script.jsonl" > "$work/run.out" 2>&1 ||
  fail "exit $?: $(tail -5 "$work/run.out")"

cmp -s "$work/data/AssetBundles/7.ab" "$work/static/bundles/7.ab" ||
  fail "the downloaded bundle differs from the served one: $(ls -l "$work/data/AssetBundles" 2>&1)"

python3 - "$work" "$(dirname "$0")/lib" <<'PY' || fail "screens: $(tail -30 "$work/run.log")"
import json, os, sys
work = sys.argv[1]
sys.path.insert(0, sys.argv[2])
import dump_tree
from dump_tree import objects, visible
def load(name): return dump_tree.load(work, name)
def text(doc, suffix):
    found = [c["text"] for p in visible(doc, suffix) for c in objects(doc)[p].get("components", []) if "text" in c]
    return found[0] if found else None
def panels(doc):
    return [p.split("/")[2] for p in visible(doc, "") if p.startswith("Mobile/Canvas/") and p.count("/") == 2]
def card(doc, kind):
    return [p for p in visible(doc, "/" + kind + ":7")]

search = load("search.json")
assert "SearchPanel" in panels(search), panels(search)
assert card(search, "Card") and visible(search, "Card:7/Btn_Cart"), card(search, "Card")
assert visible(load("carted.json"), "Card:7/Btn_GotoCart")

cart = load("cart.json")
assert "CartPanel" in panels(cart), panels(cart)
assert card(cart, "Cart") == ["Mobile/Canvas/CartPanel/Scroll/Container/Cart:7"], card(cart, "Cart")
assert not visible(cart, "CartPanel/Bot_HUD")
selected = load("selected.json")
assert text(selected, "Bot_HUD/Text_SelectedCount") == "已選 1 樣商品", text(selected, "Bot_HUD/Text_SelectedCount")
assert text(selected, "Bot_HUD/Text_TotalPrice") == "120", text(selected, "Bot_HUD/Text_TotalPrice")
assert visible(selected, "Bot_HUD/Button_Purchase") and not visible(selected, "Bot_HUD/Button_Deposit")

bought = load("bought.json")
assert not card(bought, "Cart"), card(bought, "Cart")  # the cart is empty after the checkout
collection = load("collection.json")
assert card(collection, "Cart") == ["Mobile/Canvas/CartPanel/Scroll/Container/InstallableSection/List/Cart:7"], card(collection, "Cart")
assert visible(collection, "Cart:7/Btn_Save") and not visible(collection, "Cart:7/Btn_Play")
installed = load("installed.json")
assert card(installed, "Cart") == ["Mobile/Canvas/CartPanel/Scroll/Container/InstalledSection/List/Cart:7"], card(installed, "Cart")
assert visible(installed, "Cart:7/Btn_Play") and not visible(installed, "Cart:7/Btn_Save")

playing = load("playing.json")
names = [s["name"] for s in playing["scenes"]]
assert "Render" in names and "Mobile" not in names, names
def lines(o):
    yield from (c["text"] for c in o.get("components", []) if o["visible"] and isinstance(c.get("text"), str))
    for child in o.get("children", []): yield from lines(child)
shown = [t for s in playing["scenes"] if s["name"] == "Render" for r in s["objects"] for t in lines(r)]
assert "Cart game line" in shown, shown
back = load("back.json")
assert [s["name"] for s in back["scenes"] if s["active"]] == ["Mobile"], [s["name"] for s in back["scenes"]]
PY

python3 - "$work/data/prefs.json" <<'PY' || fail "preferences: $(cat "$work/data/prefs.json")"
import json, sys
prefs = json.load(open(sys.argv[1], encoding="utf-8-sig"))
assert prefs.get("InstalledGameStoreIDs") == [7], prefs
PY

python3 - "$work/requests.jsonl" <<'PY' || fail "requests to the double: $(cat "$work/requests.jsonl")"
import json, sys
reqs = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
def asked(field): return [r["body"].get("variables") for r in reqs if isinstance(r["body"], dict) and field + "(" in r["body"].get("query", "")]
assert asked("addCartStore") == [{"store_id": 7}], asked("addCartStore")
assert asked("addCartCheckout") == [{"cart_store_uuid": ["55555555-5555-4555-8555-555555555555"]}], asked("addCartCheckout")
assert {"id": 7, "os": "android"} in asked("findStoreAssetBundleUrl"), asked("findStoreAssetBundleUrl")
PY

for secret in tok-cart-7a3e19 rt-cart-beef01 right-pass-cart; do
  ! grep -rqF "$secret" "$work/data" || fail "$secret in clear in the data folder: $(grep -rlF "$secret" "$work/data")"
  ! grep -qF "$secret" "$work/run.log" "$work/run.out" || fail "$secret in the console log"
done
echo "ok"
