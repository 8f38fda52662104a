#!/usr/bin/env bash
# The player's sign-in popup against the platform double: the store configuration of platform
# "android" lists the selected language, so the home scene shows the popup; a wrong password shows
# the failure text and the reset link, the right one signs in (token and user in the credential
# store only) and records play time with the bearer token. Then, on a fresh data folder, the popup is
# closed while a slow sign-in runs: the sign-in still finishes (play time recorded with its token), and
# the next start on that folder knows the user and shows no popup.
source "$(dirname "$0")/lib/common.sh"
fixtures=$source_dir/tests/fixtures/e2e/signin
source "$(dirname "$0")/lib/platform.sh"
require_double

start_double --port 0 --fixture "$fixtures/platform.json"

content_for_double
bundle_game_json "$fixtures/game.json" "$dir/android.ab"
# An env row with a selected language.
mkdir -p "$work/data"
printf '\xef\xbb\xbf{"env": [{"id": 1, "language": "en", "selectLanguage": "en"}]}' > "$work/data/e2e-signin-sys"

# Real time (no fixed step): the script waits for replies that take real time to come. Steps are
# 400 ms apart so that a slow frame never takes two of them.
cat > "$work/script.jsonl" <<JSONL
{"at":2500,"do":"dump","file":"$work/shown.json"}
{"at":2900,"do":"click","target":"Username"}
{"at":3300,"do":"type","text":"reader@example.org"}
{"at":3700,"do":"click","target":"Password"}
{"at":4100,"do":"type","text":"wrong-pass"}
{"at":4500,"do":"click","target":"SignInButton"}
{"at":6000,"do":"dump","file":"$work/refused.json"}
{"at":6400,"do":"click","target":"Password"}
JSONL
for i in $(seq 12); do echo "{\"at\":$((6600 + i * 200)),\"do\":\"key\",\"key\":\"Backspace\"}" >> "$work/script.jsonl"; done
cat >> "$work/script.jsonl" <<JSONL
{"at":9400,"do":"type","text":"right-pass-1"}
{"at":9800,"do":"click","target":"SignInButton"}
{"at":11500,"do":"dump","file":"$work/signed.json"}
JSONL
timeout 90 "$player" --headless --seconds 12 --content-dir "$dir" --data-dir "$work/data" \
  --log "$work/run.log" --script "$work/script.jsonl" > "$work/run.out" 2>&1 ||
  fail "exit $?: $(tail -5 "$work/run.out")"

# popup DUMP: the popup object and what its controls show, as JSON.
popup() {
  python3 - "$1" <<'PY'
import json, sys
def find(o, path):
    if not path: return o
    for c in o.get("children", []):
        if c["name"] == path[0]: return find(c, path[1:])
def text(o, kind):
    for c in (o or {}).get("components", []):
        if c["type"] == kind: return c.get("text")
for s in json.load(open(sys.argv[1]))["scenes"]:
    for root in s["objects"]:
        if root["name"] != "Popup": continue
        p = find(root, ["PopupSigninSignup"])
        out = {"active": p["active"], "visible": p["visible"],
               "title": text(find(p, ["Title"]), "Label"),
               "password": text(find(p, ["Password"]), "InputField"),
               "error": text(find(p, ["ErrorMsg"]), "Label"),
               "reset": find(p, ["ResetPassword"])["visible"]}
        print(json.dumps(out, ensure_ascii=False))
PY
}
shown=$(popup "$work/shown.json")
refused=$(popup "$work/refused.json")
signed=$(popup "$work/signed.json")
python3 - "$shown" "$refused" "$signed" <<'PY' || fail "popup states: $shown / $refused / $signed"
import json, sys
shown, refused, signed = (json.loads(a) for a in sys.argv[1:])
assert shown["active"] and shown["visible"] and shown["title"] == "Korvanta", shown
assert not shown["reset"], shown
assert refused["visible"] and refused["password"] == "*" * len("wrong-pass"), refused
assert refused["error"] == "Fail to login. Invalid account or wrong password.", refused
assert refused["reset"], refused
assert not signed["active"] and not signed["visible"], signed
PY

python3 - "$work/requests.jsonl" <<'PY' || fail "requests to the double: $(cat "$work/requests.jsonl")"
import json, sys
reqs = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
def field(r):
    q = r["body"].get("query", "") if isinstance(r["body"], dict) else ""
    for f in ("getStoreConfig", "firebaseLogin", "addStorePlayTime"):
        if f + "(" in q: return f
def header(r, name):
    return next((v for k, v in r["headers"] if k.lower() == name.lower()), None)
fields = [field(r) for r in reqs]
assert fields == ["getStoreConfig", "firebaseLogin", "firebaseLogin", "addStorePlayTime"], fields
assert len({r["query"] for r in reqs}) == 1, "one endpoint for the run"
assert reqs[0]["query"] != "e=default", "platform android draws a fallback endpoint"
assert reqs[2]["body"]["variables"]["password"] == "right-pass-1"
play = reqs[3]
assert header(play, "Authorization") == "Bearer tok-e2e-7f3a91", play["headers"]
v = play["body"]["variables"]
assert v["store_id"] == 7 and v["type"] == "trial" and v["client"] == "app" and v["meta"] == {"platform": "android"}, v
assert header(reqs[0], "Authorization") is None
PY

[ -s "$work/data/credentials.enc" ] || fail "nothing in the credential store"
for secret in tok-e2e-7f3a91 rt-e2e-55c2 right-pass-1 wrong-pass; do
  ! grep -rqF "$secret" "$work/data" || fail "$secret in clear in the data folder: $(grep -rlF "$secret" "$work/data")"
  ! grep -qF "$secret" "$work/run.log" "$work/run.out" || fail "$secret in the console log"
done
grep -rqF "StorePlayTimeUUID" "$work/data" || fail "the play-time uuid was not kept"

# Closed mid-request: the double answers this account after 1.5 s; the close button is pressed at once.
seen=$(wc -l < "$work/requests.jsonl")
mkdir -p "$work/data2"
printf '\xef\xbb\xbf{"env": [{"id": 1, "language": "en", "selectLanguage": "en"}]}' > "$work/data2/e2e-signin-sys"
cat > "$work/close.jsonl" <<JSONL
{"at":2500,"do":"click","target":"Username"}
{"at":2900,"do":"type","text":"slow@example.org"}
{"at":3300,"do":"click","target":"Password"}
{"at":3700,"do":"type","text":"slow-pass-1"}
{"at":4100,"do":"click","target":"SignInButton"}
{"at":4400,"do":"click","target":"CloseButton"}
{"at":4700,"do":"dump","file":"$work/closed.json"}
{"at":7500,"do":"dump","file":"$work/after.json"}
JSONL
timeout 90 "$player" --headless --seconds 8 --content-dir "$dir" --data-dir "$work/data2" \
  --log "$work/close.log" --script "$work/close.jsonl" > "$work/close.out" 2>&1 ||
  fail "exit $?: $(tail -5 "$work/close.out")"
closed=$(popup "$work/closed.json")
after=$(popup "$work/after.json")
python3 - "$closed" "$after" <<'PY' || fail "popup states after the close: $closed / $after"
import json, sys
closed, after = (json.loads(a) for a in sys.argv[1:])
assert not closed["visible"] and not after["visible"], (closed, after)
assert after["error"] == "", after
PY
tail -n +"$((seen + 1))" "$work/requests.jsonl" > "$work/close-requests.jsonl"
python3 - "$work/close-requests.jsonl" <<'PY' || fail "requests of the closed sign-in: $(cat "$work/close-requests.jsonl")"
import json, sys
reqs = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
def field(r):
    q = r["body"].get("query", "") if isinstance(r["body"], dict) else ""
    for f in ("getStoreConfig", "firebaseLogin", "addStorePlayTime"):
        if f + "(" in q: return f
fields = [field(r) for r in reqs]
assert fields == ["getStoreConfig", "firebaseLogin", "addStorePlayTime"], fields
auth = next((v for k, v in reqs[2]["headers"] if k.lower() == "authorization"), None)
assert auth == "Bearer tok-slow-42c1", auth
PY
[ -s "$work/data2/credentials.enc" ] || fail "the closed sign-in stored nothing"

# The next start on that folder: a user is signed in, so the popup stays hidden.
echo "{\"at\":2500,\"do\":\"dump\",\"file\":\"$work/restart.json\"}" > "$work/restart.jsonl"
timeout 90 "$player" --headless --seconds 3 --content-dir "$dir" --data-dir "$work/data2" \
  --script "$work/restart.jsonl" > "$work/restart.out" 2>&1 || fail "exit $?: $(tail -5 "$work/restart.out")"
restart=$(popup "$work/restart.json")
python3 -c 'import json, sys; s = json.loads(sys.argv[1]); assert not s["visible"], s' "$restart" ||
  fail "the popup asks again after a closed sign-in: $restart"
echo "ok"
