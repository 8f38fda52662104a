#!/usr/bin/env bash
# The store front's sign-in against the platform double: a fresh install loads the server
# configuration and shows the sign-in screen; typing the address and password and pressing the
# button shows the home page, remembers it as the last screen and keeps the session only in the
# credential store (no token or password in clear in the data folder or the console log).
source "$(dirname "$0")/lib/common.sh"
app=$build/korvanta
[ -x "$app" ] || fail "$app is not built"
fixtures=$source_dir/tests/fixtures/e2e/store_signin
source "$(dirname "$0")/lib/platform.sh"
require_double

start_double --port 0 --fixture "$fixtures/platform.json"

content_for_double --store

# Real time: replies take real time to come. Steps are 400 ms apart.
cat > "$work/script.jsonl" <<JSONL
{"at":2500,"do":"dump","file":"$work/start.json"}
JSONL
store_signin_steps 2900 right-pass-e2e >> "$work/script.jsonl"
cat >> "$work/script.jsonl" <<JSONL
{"at":7000,"do":"dump","file":"$work/home.json"}
JSONL
timeout 90 "$app" --headless --seconds 7.5 --content-dir "$dir" --data-dir "$work/data" \
  --log "$work/run.log" --script "$work/script.jsonl" > "$work/run.out" 2>&1 ||
  fail "exit $?: $(tail -5 "$work/run.out")"

# shown DUMP: the screens under "Canvas" that are visible, and the tab bar's visibility.
shown() {
  python3 - "$1" <<'PY'
import json, sys
for s in json.load(open(sys.argv[1]))["scenes"]:
    for root in s["objects"]:
        if root["name"] == "Canvas":
            print(json.dumps({c["name"]: c["visible"] for c in root["children"] if c["name"] != "LetterBox"}))
PY
}
start=$(shown "$work/start.json")
home=$(shown "$work/home.json")
python3 - "$start" "$home" <<'PY' || fail "screens: $start / $home"
import json, sys
start, home = (json.loads(a) for a in sys.argv[1:])
assert [n for n, v in start.items() if v] == ["LoginPanel"], start
assert [n for n, v in home.items() if v] == ["HomePanel", "HUD_Bottom"], home
PY

python3 - "$work/requests.jsonl" <<'PY' || fail "requests to the double: $(cat "$work/requests.jsonl")"
import json, re, sys
reqs = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
def field(r):
    q = r["body"].get("query", "") if isinstance(r["body"], dict) else ""
    m = re.search(r"\{\s*([A-Za-z_]+)", q)
    return m.group(1) if m else r["path"]
def header(r, name):
    return next((v for k, v in r["headers"] if k.lower() == name.lower()), None)
fields = [field(r) for r in reqs]
# The shown home page then asks for its configuration (and, with sections, for their stores).
assert fields[:6] == ["getConfig", "findClassify", "findPaymentProvider", "firebaseLogin", "me", "findClassify"], fields
assert header(reqs[0], "Referer") == "korvanta.example"
assert header(reqs[4], "Authorization") == "Bearer tok-e2e-3c81d0", reqs[4]["headers"]
assert all(r["query"] == "e=dev" for r in reqs)
PY

prefs=$work/data/prefs.json
python3 - "$prefs" <<'PY' || fail "preferences: $(cat "$prefs")"
import json, sys
text = open(sys.argv[1], encoding="utf-8-sig").read()
assert '"PanelManager.lastPanel"' in text and '"HomePanel"' in text, text
PY
[ -s "$work/data/credentials.enc" ] || fail "nothing in the credential store"
for secret in tok-e2e-3c81d0 rt-e2e-90ab12 right-pass-e2e; do
  ! grep -rqF "$secret" "$work/data" || fail "$secret in clear in the data folder: $(grep -rlF "$secret" "$work/data")"
  ! grep -qF "$secret" "$work/run.log" "$work/run.out" || fail "$secret in the console log"
done
echo "ok"
