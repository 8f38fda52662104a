#!/usr/bin/env bash
# Downloads from a content network that misbehaves, against the platform double: the first press of
# the trial download gets half the bundle and then nothing, and ends under the stall rule (shortened to 1 s
# through "Http") with the error line, no file and the button back; the second press gets a 200 HTML
# page (a captive portal), which is not installed; the third gets the bundle, which is.
source "$(dirname "$0")/lib/common.sh"
app=$build/korvanta
[ -x "$app" ] || fail "$app is not built"
fixtures=$source_dir/tests/fixtures/e2e/store_download_faults
source "$(dirname "$0")/lib/platform.sh"
require_double

bundle_game_json "$source_dir/tests/fixtures/e2e/store_roundtrip/story.json" "$work/Trial_7.ab"
cdn_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# The content network: one answer per request of the bundle, in turn.
python3 - "$cdn_port" "$work/Trial_7.ab" "$work/cdn.log" > "$work/cdn.out" 2>&1 <<'PY' &
import http.server, sys, time
port, bundle, log = int(sys.argv[1]), open(sys.argv[2], "rb").read(), sys.argv[3]
answers = ["stall", "html", "bundle"]
class H(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        kind = answers.pop(0) if answers else "bundle"
        open(log, "a").write(kind + " " + self.path + "\n")
        self.send_response(200)
        if kind == "html":
            body = b"<html><body>Sign in to the network</body></html>"
            self.send_header("Content-Type", "text/html")
        else:
            body = bundle
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if kind == "stall":
            self.wfile.write(body[:len(body) // 2]); self.wfile.flush(); time.sleep(30); return
        self.wfile.write(body)
    def log_message(self, *a): pass
http.server.ThreadingHTTPServer(("127.0.0.1", port), H).serve_forever()
PY
cdn_pid=$!
sed "s|@CDN@|http://127.0.0.1:$cdn_port|g" "$fixtures/platform.json" > "$work/platform.json"
start_double --port 0 --fixture "$work/platform.json"
trap 'kill $double_pid $cdn_pid 2> /dev/null; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
content_for_double --store
python3 - "$dir/settings.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
s["Http"] = {"stallSeconds": 1, "lowSpeedBytesPerSecond": 1024, "lowSpeedSeconds": 30}
json.dump(s, open(sys.argv[1], "w"))
PY

store_signin_steps 2500 right-pass-df > "$work/script.jsonl"
cat >> "$work/script.jsonl" <<JSONL
{"at":7500,"do":"click","target":"Carousel:7"}
{"at":9000,"do":"click","target":"Btn_DownloadTrial"}
{"at":12000,"do":"dump","file":"$work/stalled.json"}
{"at":12300,"do":"click","target":"InfoPopup"}
{"at":12500,"do":"click","target":"Btn_DownloadTrial"}
{"at":14500,"do":"dump","file":"$work/html.json"}
{"at":14800,"do":"click","target":"InfoPopup"}
{"at":15000,"do":"click","target":"Btn_DownloadTrial"}
{"at":17500,"do":"dump","file":"$work/done.json"}
JSONL
timeout 90 "$app" --headless --seconds 18 --content-dir "$dir" --data-dir "$work/data" \
  --log "$work/run.log" --script "$work/script.jsonl" > "$work/run.out" 2>&1 ||
  fail "exit $?: $(tail -5 "$work/run.out")"

[ "$(cut -d' ' -f1 "$work/cdn.log" | tr '\n' ' ')" = "stall html bundle " ] ||
  fail "bundle requests: $(cat "$work/cdn.log" 2>&1)"
grep -qF "Transfer stalled: no data for 1 s, URL:http://127.0.0.1:$cdn_port/bundles/Trial_7.ab" "$work/run.log" ||
  fail "no stall error line: $(grep -i download "$work/run.log" | tail -5)"
grep -qF "The download is not a game bundle, URL:http://127.0.0.1:$cdn_port/bundles/Trial_7.ab" "$work/run.log" ||
  fail "no error line for the HTML page: $(grep -i download "$work/run.log" | tail -5)"
grep -qF "DownloadComplete  Trial_7.ab |" "$work/run.log" || fail "the third press did not complete"
cmp -s "$work/data/AssetBundles/Trial_7.ab" "$work/Trial_7.ab" || fail "the installed bundle differs from the served one"
leftover=$(find "$work/data" -name '*.part*')
[ -z "$leftover" ] || fail "left under a temporary name: $leftover"

python3 - "$work" <<'PY' || fail "store page states"
import json, os, sys
work = sys.argv[1]
def shown(name, doc):
    def walk(o):
        if o["name"] == name and o["visible"]: return True
        return any(walk(c) for c in o.get("children", []))
    return any(walk(r) for s in doc["scenes"] if s["active"] for r in s["objects"])
for stage in ("stalled", "html"):
    doc = json.load(open(os.path.join(work, stage + ".json")))
    assert shown("Btn_DownloadTrial", doc) and not shown("Btn_TrialPlay", doc), stage
done = json.load(open(os.path.join(work, "done.json")))
assert shown("Btn_TrialPlay", done), "no trial play after the good download"
PY
echo "ok"
