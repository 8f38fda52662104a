#!/usr/bin/env bash
# The sample store that sells, against the stateful platform double: sign in with the keyboard only
# (Tab to the password, paste it, Enter presses the sign-in button), buy the demo story (its price
# leaves the balance), download and play it; a restart on the same data folder and the same double
# shows it owned and installed in the collection with the lowered balance. The double's own rules
# (a purchase above the balance refused, a comment shown on the game's list) are checked over HTTP.
source "$(dirname "$0")/lib/common.sh"
app=$build/korvanta
[ -x "$app" ] || fail "$app is not built"
source "$(dirname "$0")/lib/platform.sh"
require_double
sample=$source_dir/tests/platform/sample

python3 "$sample/make_static.py" "$work/static" "$content"
start_double --port 0 --static "$work/static" --store "$sample/catalogue.json" --store-state "$work/state.json"
content_for_double --store

cat > "$work/first.jsonl" <<JSONL
{"at":2500,"do":"click","target":"InputField_Account"}
{"at":2900,"do":"type","text":"reader@example.org"}
{"at":3300,"do":"key","key":"tab"}
{"at":3500,"do":"clipboard","text":"sample-pass"}
{"at":3700,"do":"keydown","key":"ctrl"}
{"at":3750,"do":"key","key":"v"}
{"at":3850,"do":"keyup","key":"ctrl"}
{"at":4000,"do":"dump","file":"$work/typed.json"}
{"at":4100,"do":"key","key":"enter"}
{"at":7500,"do":"click","target":"Carousel:1"}
{"at":9000,"do":"dump","file":"$work/store.json"}
{"at":9100,"do":"click","target":"HUD_BuyBtn"}
{"at":9600,"do":"click","target":"BuyBtn"}
{"at":10500,"do":"dump","file":"$work/bought.json"}
{"at":10600,"do":"click","target":"InfoPopup"}
{"at":11100,"do":"click","target":"DownloadBtn"}
{"at":14000,"do":"dump","file":"$work/downloaded.json"}
{"at":14100,"do":"click","target":"PlayBtn"}
{"at":17000,"do":"dump","file":"$work/playing.json"}
JSONL
timeout 90 "$app" --headless --seconds 17.5 --content-dir "$dir" --data-dir "$work/data" \
  --log "$work/first.log" --script "$work/first.jsonl" > "$work/first.out" 2>&1 ||
  fail "first run exit $?: $(tail -5 "$work/first.out")"
cmp -s "$work/data/AssetBundles/1.ab" "$work/static/games/1/official.ab" ||
  fail "the downloaded bundle differs from the served one: $(ls -l "$work/data/AssetBundles" 2>&1)"

cat > "$work/second.jsonl" <<JSONL
{"at":5000,"do":"dump","file":"$work/resumed.json"}
{"at":5100,"do":"click","target":"Tab_Cart"}
{"at":6500,"do":"click","target":"Tab_Bought"}
{"at":8500,"do":"dump","file":"$work/collection.json"}
JSONL
timeout 90 "$app" --headless --seconds 9 --content-dir "$dir" --data-dir "$work/data" \
  --log "$work/second.log" --script "$work/second.jsonl" > "$work/second.out" 2>&1 ||
  fail "second run exit $?: $(tail -5 "$work/second.out")"

python3 - "$work" "$(dirname "$0")/lib" <<'PY' || fail "screens: $(tail -30 "$work/first.log")"
import json, os, sys
work = sys.argv[1]
sys.path.insert(0, sys.argv[2])
import dump_tree
from dump_tree import objects, visible
def load(name): return dump_tree.load(work, name)
def comps(doc, suffix, kind):
    return [c for p in visible(doc, suffix) for c in objects(doc)[p]["components"] if c["type"] == kind]
def texts(doc): return [c["text"] for o in objects(doc).values() if o["visible"] for c in o["components"] if isinstance(c.get("text"), str)]
def panels(doc):
    return [p.split("/")[2] for p in visible(doc, "") if p.startswith("Mobile/Canvas/") and p.count("/") == 2]

typed = load("typed.json")
assert "LoginPanel" in panels(typed), panels(typed)
account = comps(typed, "LoginPanel/InputField_Account", "InputField")[0]
password = comps(typed, "LoginPanel/InputField_Password", "InputField")[0]
assert account["text"] == "reader@example.org" and not account["focused"], account
assert password["text"] == "*" * 11 and password["focused"] and password["caret"] == 11, password
assert "sample-pass" not in json.dumps(typed)

store = load("store.json")
assert "StorePanel" in panels(store), panels(store)
assert "The Lantern Keeper" in texts(store), texts(store)
# The catalogue's comments show on the page with their writers.
assert "Short, but it stays with you." in texts(store) and "Bram" in texts(store), texts(store)
assert visible(store, "HUD_BuyBtn") and not visible(store, "PlayBtn")
bought = load("bought.json")
assert "Purchase Success" in texts(bought) and visible(bought, "DownloadBtn"), texts(bought)
assert visible(load("downloaded.json"), "PlayBtn")
playing = load("playing.json")
names = [s["name"] for s in playing["scenes"]]
assert "Render" in names and "Mobile" not in names, names

resumed = load("resumed.json")
assert "LoginPanel" not in panels(resumed), panels(resumed)
collection = load("collection.json")
installed = visible(collection, "InstalledSection/List/Cart:1")
assert installed and visible(collection, "Cart:1/Btn_Play"), [p for p in visible(collection, "") if "Cart:" in p]
wallet = [c["text"] for c in comps(collection, "Text_Wallet", "Label")] + [c["text"] for o in objects(collection).values()
          if o["name"] == "Text_Wallet" for c in o["components"] if c["type"] == "Label"]
assert "380" in wallet, wallet
PY

grep -q "sample-pass" "$work/first.log" "$work/first.out" && fail "the password is in the log"

# The double's rules, as a second user.
cat > "$work/call.py" <<'PY'
import json, urllib.request
def call(base, query, variables=None, token=None):
    req = urllib.request.Request(base + "/graphql", json.dumps({"query": query, "variables": variables or {}}).encode(),
                                 {"content-type": "application/json", **({"authorization": "Bearer " + token} if token else {})})
    return json.load(urllib.request.urlopen(req))
PY
PYTHONPATH=$work python3 - "$base" <<'PY' || fail "the sample store's rules"
import sys
from call import call as call_at
base = sys.argv[1]
def call(query, variables=None, token=None): return call_at(base, query, variables, token)
me = call("mutation ($e: String!, $p: String!) { firebaseLogin(email: $e, password: $p) { uuid token account { balance } } }",
          {"e": "second@example.org", "p": "whatever1"})["data"]["firebaseLogin"]
token = me["token"]
assert me["account"][0]["balance"] == 500, me
assert call("query { me { uuid } }")["errors"][0]["message"] == "Not signed"
# Above the balance: refused, nothing taken, the entry stays in the cart.
entry = call("mutation { addCartStore(store_id: 4) { uuid } }", token=token)["data"]["addCartStore"]["uuid"]
refused = call("mutation ($u: [UUID!]!) { addCartCheckout(cart_store_uuid: $u) { uuid } }", {"u": [entry]}, token)
assert refused["errors"][0]["message"] == "INSUFFICIENT_BALANCE", refused
assert call("query { me { account { balance } } }", token=token)["data"]["me"]["account"][0]["balance"] == 500
cart = call("query { findCartStore(state: 0) { list { uuid store_id } } }", token=token)["data"]["findCartStore"]["list"]
assert cart == [{"uuid": entry, "store_id": 4}], cart
# The free game is bought at no cost; the first user's purchase is not this user's.
free = call("mutation { addCartStore(store_id: 2) { uuid } }", token=token)["data"]["addCartStore"]["uuid"]
call("mutation ($u: [UUID!]!) { addCartCheckout(cart_store_uuid: $u) { uuid } }", {"u": [free]}, token)
orders = call("query { findStoreOrder(state: 1) { list { store_id } } }", token=token)["data"]["findStoreOrder"]["list"]
assert orders == [{"store_id": 2}], orders
# A comment shows on the game's list, first.
call("mutation { addStoreComment(store_id: 1, vote: 1, comment: \"Worth the light.\") { uuid } }", token=token)
comments = call("query { findStoreComment(store_id: 1) { list { comment user { profile } } } }")["data"]["findStoreComment"]["list"]
assert comments[0]["comment"] == "Worth the light." and len(comments) == 3, comments
assert comments[0]["user"]["profile"]["nickname"]["value"] == "second", comments[0]
PY

# A new double on the same state file knows the users, their purchases and the comments.
kill "$double_pid"
wait "$double_pid" 2> /dev/null || true
start_double --port 0 --static "$work/static" --store "$sample/catalogue.json" --store-state "$work/state.json"
PYTHONPATH=$work python3 - "$base" <<'PY' || fail "the sample store's state across a restart"
import sys
from call import call
base = sys.argv[1]
first = call(base, "mutation { firebaseLogin(email: \"Reader@example.org\", password: \"x\") { token account { balance } } }")
assert first["data"]["firebaseLogin"]["account"][0]["balance"] == 380, first
token = first["data"]["firebaseLogin"]["token"]
owned = call(base, "query { findCartStore(state: 1) { list { store_id } } }", None, token)["data"]["findCartStore"]["list"]
assert owned == [{"store_id": 1}], owned
assert len(call(base, "query { findStoreComment(store_id: 1) { list { uuid } } }")["data"]["findStoreComment"]["list"]) == 3
PY
echo "ok"
