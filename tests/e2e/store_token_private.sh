#!/usr/bin/env bash
# The two pages that carry the access token (the deposit history in the browser, the payment page
# in the web view) reach the browser through a one-time loopback address: a stub browser first on
# PATH records its arguments, which hold no token, and follows the address once, which redirects to
# the real page with the token in its data; a second visit finds nothing listening.
source "$(dirname "$0")/lib/common.sh"
app=$build/korvanta
[ -x "$app" ] || fail "$app is not built"
fixtures=$source_dir/tests/fixtures/e2e/store_topup
source "$(dirname "$0")/lib/platform.sh"
require_double

start_double --port 0 --fixture "$fixtures/platform.json"
content_for_double --store

mkdir -p "$work/bin"
cat > "$work/bin/xdg-open" <<'PY'
#!/usr/bin/env python3
import http.client, json, os, sys, urllib.parse
out = os.environ["STUB_BROWSER_LOG"]
entry = {"argv": sys.argv[1:]}
u = urllib.parse.urlsplit(sys.argv[1])
def visit():
    c = http.client.HTTPConnection(u.hostname, u.port, timeout=5)
    c.request("GET", u.path)
    r = c.getresponse()
    return r.status, r.getheader("Location")
entry["status"], entry["location"] = visit()
try:
    entry["again"] = visit()[0]
except OSError:
    entry["again"] = "closed"
with open(out, "a") as f:
    f.write(json.dumps(entry) + "\n")
PY
chmod +x "$work/bin/xdg-open"

store_signin_steps 2500 right-pass-e2e > "$work/script.jsonl"
cat >> "$work/script.jsonl" <<JSONL
{"at":6000,"do":"click","target":"Tab_Profile"}
{"at":6800,"do":"click","target":"Button_DepositHistory"}
{"at":7600,"do":"click","target":"Button_AddCredit"}
{"at":8600,"do":"click","target":"AddCreditBtn(Clone)"}
{"at":9400,"do":"click","target":"PaymentMethodBtn(Clone)"}
JSONL
PATH="$work/bin:$PATH" STUB_BROWSER_LOG="$work/browser.jsonl" timeout 90 "$app" --headless --seconds 12 \
  --content-dir "$dir" --data-dir "$work/data" --log "$work/run.log" --script "$work/script.jsonl" > "$work/run.out" 2>&1 ||
  fail "exit $?: $(tail -5 "$work/run.out")"
for _ in $(seq 50); do [ "$(wc -l < "$work/browser.jsonl" 2> /dev/null || echo 0)" -ge 2 ] && break; sleep 0.1; done

python3 - "$work/browser.jsonl" <<'PY' || fail "the browser's pages: $(cat "$work/browser.jsonl" 2>&1)"
import base64, json, re, sys, urllib.parse
entries = [json.loads(l) for l in open(sys.argv[1])]
assert len(entries) == 2, entries
pages = []
for e in entries:
    assert len(e["argv"]) == 1 and re.fullmatch(r"http://127\.0\.0\.1:\d+/[0-9a-f]{32}", e["argv"][0]), e["argv"]
    assert e["status"] == 302 and e["again"] in ("closed", 404), e
    pages.append(e["location"])
assert pages[0].startswith("https://pay.korvanta.example/zh-TW/payment?data="), pages[0]
assert pages[1].startswith("https://pay.korvanta.example?data="), pages[1]
for page in pages:
    data = json.loads(base64.b64decode(urllib.parse.unquote(page.split("?data=", 1)[1])))
    assert data["credential"] == {"token": "tok-e2e-77c2aa"}, data
PY
! grep -o '"argv": \[[^]]*\]' "$work/browser.jsonl" | grep -qF "data=" || fail "a page address in the browser's arguments"
for secret in tok-e2e-77c2aa right-pass-e2e; do
  ! grep -qF "$secret" "$work/run.log" "$work/run.out" || fail "$secret in the console log"
done
echo "ok"
