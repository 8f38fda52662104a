#!/usr/bin/env bash
# A top-up against the platform double: after signing in, the profile tab's button opens the top-up
# screen; a plan and a payment button open the payment page (recorded by the web view, the only
# place its address goes); the balance is checked at once and every 10 s, and once the double
# reports the new balance the screen shows it with the success message.
source "$(dirname "$0")/lib/common.sh"
app=$build/korvanta
[ -x "$app" ] || fail "$app is not built"
fixtures=$source_dir/tests/fixtures/e2e/store_topup
source "$(dirname "$0")/lib/platform.sh"
require_double

start_double --port 0 --fixture "$fixtures/platform.json"

content_for_double --store

# Real time: the checks run 10 s apart. The payment button is pressed at 8.6 s, so the first check
# (still the old balance) runs then and the second, at about 18.6 s, sees the new one.
store_signin_steps 2500 right-pass-e2e > "$work/script.jsonl"
cat >> "$work/script.jsonl" <<JSONL
{"at":6000,"do":"click","target":"Tab_Profile"}
{"at":6800,"do":"click","target":"Button_AddCredit"}
{"at":7800,"do":"click","target":"AddCreditBtn(Clone)"}
{"at":8600,"do":"click","target":"PaymentMethodBtn(Clone)"}
{"at":11000,"do":"dump","file":"$work/waiting.json"}
{"at":21000,"do":"dump","file":"$work/done.json"}
JSONL
timeout 90 "$app" --headless --seconds 21.5 --content-dir "$dir" --data-dir "$work/data" \
  --log "$work/run.log" --script "$work/script.jsonl" --webview-log "$work/webview.txt" > "$work/run.out" 2>&1 ||
  fail "exit $?: $(tail -5 "$work/run.out")"

# state DUMP: the coin label's text and whether the message box is visible.
state() {
  python3 - "$1" <<'PY'
import json, sys
def find(o, name):
    if o["name"] == name: return o
    for c in o.get("children", []):
        r = find(c, name)
        if r: return r
for s in json.load(open(sys.argv[1]))["scenes"]:
    for root in s["objects"]:
        if root["name"] == "Canvas":
            panel = find(root, "AddCreditPanel")
            coin = find(panel, "Text_Coin")
            label = next(c for c in coin["components"] if c["type"] == "Label")
            print(json.dumps({"shown": panel["visible"], "coin": label["text"],
                              "message": find(panel, "MessageBase")["visible"]}))
PY
}
waiting=$(state "$work/waiting.json") || fail "no top-up screen in the dump"
done_=$(state "$work/done.json")
python3 - "$waiting" "$done_" <<'PY' || fail "top-up screen: $waiting / $done_"
import json, sys
waiting, done = (json.loads(a) for a in sys.argv[1:])
assert waiting == {"shown": True, "coin": "40", "message": False}, waiting
assert done == {"shown": True, "coin": "90", "message": True}, done
PY

[ -s "$work/webview.txt" ] || fail "the web view recorded no page"
python3 - "$work/webview.txt" <<'PY' || fail "payment page: $(cat "$work/webview.txt")"
import base64, json, sys, urllib.parse
lines = open(sys.argv[1]).read().splitlines()
assert len(lines) == 1, lines
url = lines[0]
assert url.startswith("https://pay.korvanta.example?data="), url
data = json.loads(base64.b64decode(urllib.parse.unquote(url.split("?data=", 1)[1])))
assert list(data) == ["credential", "action", "payload"], data
assert data["credential"] == {"token": "tok-e2e-77c2aa"}, data
assert data["action"] == "rechargeAccount"
p = data["payload"]
assert (p["provider_key"], p["payment_provider_id"], p["method"], p["currency_id"]) == ("cardpay", 3, "credit", "USD"), p
assert p["amount"] == 50 and p["return_url"] == "https://korvanta.example", p
PY
python3 - "$work/requests.jsonl" <<'PY' || fail "requests to the double: $(cat "$work/requests.jsonl")"
import json, re, sys
reqs = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
fields = [re.search(r"\{\s*([A-Za-z_]+)", r["body"]["query"]).group(1) for r in reqs if isinstance(r["body"], dict)]
i = fields.index("preRechargeAccount")
assert fields[i - 1] == "me" and fields[i + 1:] == ["me", "me"], fields
pre = reqs[i]["body"]["variables"]
assert pre == {"currency_id": "USD", "amount": 50}, pre
PY
for secret in tok-e2e-77c2aa rt-e2e-41de09 right-pass-e2e; do
  ! grep -qF "$secret" "$work/run.log" "$work/run.out" || fail "$secret in the console log"
done
data=$(sed -n 's/.*?data=//p' "$work/webview.txt")
! grep -qF "${data:0:24}" "$work/run.log" "$work/run.out" || fail "the payment page data in the console log"
echo "ok"
