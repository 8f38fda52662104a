#!/usr/bin/env bash
# The store front's whole round trip against the platform double: sign in, open a game's store page
# from the home page, buy it, download its bundle from the content network, launch it, let the story
# show its line and end through its exit command, and land on the store front again; opened again, the
# page shows the game as owned and installed. The download is byte for byte the served bundle with
# nothing left under a temporary name, and no secret is in clear.
source "$(dirname "$0")/lib/common.sh"
app=$build/korvanta
[ -x "$app" ] || fail "$app is not built"
fixtures=$source_dir/tests/fixtures/e2e/store_roundtrip
source "$(dirname "$0")/lib/platform.sh"
require_double

pick_port
# The content network: the game's bundle and the game document.
mkdir -p "$work/static/bundles"
bundle_game_json "$fixtures/story.json" "$work/static/bundles/7.ab"
cp "$fixtures/cdn-game.json" "$work/static/game.json"
python3 - "$fixtures/platform.json" "$work/platform.json" "$base" "$work/static/bundles/7.ab" <<'PY'
import sys, zlib
src, out, base, bundle = sys.argv[1:]
crc = str(zlib.crc32(open(bundle, "rb").read()))
open(out, "w").write(open(src).read().replace("@BASE@", base).replace("@CRC@", crc))
PY

start_double --port "$port" --static "$work/static" --fixture "$work/platform.json"

content_for_double --store

# Real time: replies and the download take real time to come. The purchase's popup is dismissed with a
# click before the download, as a user does; the story exits 2.5 s after it shows.
store_signin_steps 2500 right-pass-rt > "$work/script.jsonl"
cat >> "$work/script.jsonl" <<JSONL
{"at":7500,"do":"click","target":"Carousel:7"}
{"at":9000,"do":"dump","file":"$work/store.json"}
{"at":9100,"do":"click","target":"HUD_BuyBtn"}
{"at":9600,"do":"click","target":"BuyBtn"}
{"at":10500,"do":"dump","file":"$work/bought.json"}
{"at":10600,"do":"click","target":"InfoPopup"}
{"at":11100,"do":"click","target":"DownloadBtn"}
{"at":13000,"do":"dump","file":"$work/downloaded.json"}
{"at":13100,"do":"click","target":"PlayBtn"}
{"at":15500,"do":"dump","file":"$work/playing.json"}
{"at":19500,"do":"dump","file":"$work/back.json"}
{"at":19800,"do":"click","target":"Carousel:7"}
{"at":21500,"do":"dump","file":"$work/reopened.json"}
JSONL
timeout 90 "$app" --headless --seconds 22 --content-dir "$dir" --data-dir "$work/data" \
  --log "$work/run.log" --script "$work/script.jsonl" > "$work/run.out" 2>&1 ||
  fail "exit $?: $(tail -5 "$work/run.out")"

cmp -s "$work/data/AssetBundles/7.ab" "$work/static/bundles/7.ab" ||
  fail "the downloaded bundle differs from the served one: $(ls -l "$work/data/AssetBundles" 2>&1)"
leftover=$(find "$work/data" -name '*.part*')
[ -z "$leftover" ] || fail "left under a temporary name: $leftover"

python3 - "$work" <<'PY' || fail "screens: $(tail -30 "$work/run.log")"
import json, os, sys
work = sys.argv[1]
def load(name): return json.load(open(os.path.join(work, name)))
def objects(scene):
    out = {}
    def walk(o, p):
        p = p + "/" + o["name"] if p else o["name"]
        out[p] = o
        for c in o.get("children", []): walk(c, p)
    for r in scene["objects"]: walk(r, "")
    return out
def active(doc): return [s for s in doc["scenes"] if s["active"]]
def texts(scene):
    return [c["text"] for o in objects(scene).values() if o.get("visible", True)
            for c in o.get("components", []) if isinstance(c.get("text"), str)]
def panels(doc):
    mobile = [s for s in active(doc) if s["name"] == "Mobile"]
    assert mobile, [s["name"] for s in active(doc)]
    canvas = objects(mobile[0])
    return [n.split("/")[1] for n, o in canvas.items() if n.count("/") == 1 and n.startswith("Canvas/") and o["visible"]]
store = load("store.json")
assert "StorePanel" in panels(store), panels(store)
shown = lambda doc, name: any(o["visible"] for s in active(doc) for p, o in objects(s).items() if p.endswith("/" + name))
assert shown(store, "HUD_BuyBtn") and not shown(store, "PlayBtn")
bought = load("bought.json")
assert "Purchase Success" in texts(active(bought)[0]) and shown(bought, "DownloadBtn"), texts(active(bought)[0])
assert shown(load("downloaded.json"), "PlayBtn")
playing = load("playing.json")
# The player's scene replaced the store front's.
names = [s["name"] for s in playing["scenes"]]
render = [s for s in playing["scenes"] if s["name"] == "Render"]
assert render and "Mobile" not in names, names
assert "Round trip line" in texts(render[0]), texts(render[0])
back = load("back.json")
assert [s["name"] for s in active(back)] == ["Mobile"], [s["name"] for s in active(back)]
assert set(panels(back)) & {"HomePanel", "StorePanel"}, panels(back)
# Opened again, the page reads the game as owned from the platform and as installed from the disk.
reopened = load("reopened.json")
assert "StorePanel" in panels(reopened), panels(reopened)
assert shown(reopened, "PlayBtn") and not shown(reopened, "HUD_BuyBtn") and not shown(reopened, "DownloadBtn")
PY

python3 - "$work/data/prefs.json" <<'PY' || fail "preferences: $(cat "$work/data/prefs.json")"
import json, sys
prefs = json.load(open(sys.argv[1], encoding="utf-8-sig"))
assert prefs.get("Platform.restore-view") == 1, prefs
assert prefs.get("InstalledGameStoreIDs") == [7], prefs
PY

python3 - "$work/requests.jsonl" <<'PY' || fail "requests to the double: $(cat "$work/requests.jsonl")"
import json, sys
reqs = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
def asked(field): return [r["body"].get("variables") for r in reqs if field + "(" in r["body"].get("query", "")]
assert asked("addCartCheckout") == [{"cart_store_uuid": ["33333333-3333-4333-8333-333333333333"]}], asked("addCartCheckout")
assert {"id": 7, "os": "android"} in asked("findStoreAssetBundleUrl"), asked("findStoreAssetBundleUrl")
PY

[ -s "$work/data/credentials.enc" ] || fail "nothing in the credential store"
for secret in tok-rt-51fe07 rt-rt-c0ffee right-pass-rt; do
  ! grep -rqF "$secret" "$work/data" || fail "$secret in clear in the data folder: $(grep -rlF "$secret" "$work/data")"
  ! grep -qF "$secret" "$work/run.log" "$work/run.out" || fail "$secret in the console log"
done
echo "ok"
