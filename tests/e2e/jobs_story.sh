#!/usr/bin/env bash
# A story's jobs end to end: a click on a bound button writes a story variable, changes a text, runs a
# plugin and a webview job and moves on; the texts, the next scene's history row and the browser
# recorder show the results.
source "$(dirname "$0")/lib/common.sh"
fixtures=$source_dir/tests/fixtures/e2e/jobs

dir=$work/content
cp -r "$content" "$dir"
cp "$fixtures/settings.json" "$dir/settings.json"
bundle_game_json "$fixtures/game.json" "$dir/android.ab"
cat > "$work/script.jsonl" <<JSONL
{"at":300,"do":"dump","file":"$work/before.json"}
{"at":1500,"do":"click","target":"btn:go:j1"}
{"at":1700,"do":"dump","file":"$work/after.json"}
JSONL
timeout 60 "$player" --headless --fixed-step 33 --seconds 4 --content-dir "$dir" --data-dir "$work/data" \
  --log "$work/run.log" --browser-log "$work/browser.log" --script "$work/script.jsonl" > "$work/run.out" 2>&1 ||
  fail "exit $?: $(tail -5 "$work/run.out")"

# texts DUMP: every label text of the dump, one a line.
texts() {
  python3 - "$1" <<'PY'
import json, sys
def walk(o):
    for c in o.get("components", []):
        if isinstance(c.get("text"), str): print(c["text"])
    for ch in o.get("children", []): walk(ch)
for s in json.load(open(sys.argv[1]))["scenes"]:
    for o in s["objects"]: walk(o)
PY
}
texts "$work/before.json" > "$work/before.txt"
texts "$work/after.json" > "$work/after.txt"
grep -qx "calm" "$work/before.txt" || fail "before the click the mood text does not show the variable: $(tr '\n' '|' < "$work/before.txt")"
grep -qx "Waiting" "$work/before.txt" || fail "before the click the status text is not there"
grep -qx "bright & calm" "$work/after.txt" || fail "the click did not re-render the mood text: $(tr '\n' '|' < "$work/after.txt")"
grep -qx "Mood is bright & calm" "$work/after.txt" || fail "the element job did not change the status text"
! grep -qx "A note" "$work/before.txt" || fail "the plugin's text shows before the click"
grep -qx "A note" "$work/after.txt" || fail "the plugin job did not open the plugin: $(tr '\n' '|' < "$work/after.txt")"

python3 - "$work/data/e2e-jobs-sys" <<'PY' || fail "the next scene's history row"
import json, sys
db = json.load(open(sys.argv[1], encoding="utf-8-sig"))
rows = [r for r in db.get("game_log", []) if r.get("uuid") == "j2"]
assert rows and rows[-1]["content"] == "Now bright & calm", db.get("game_log")
PY

expected="https://example.org/page?a=1&tag=x,y%20z&utm_source=app_platform_e2e&utm_medium=Linux_12"
[ "$(cat "$work/browser.log")" = "$expected" ] || fail "browser recorder: $(cat "$work/browser.log")"
! grep -q "Cannot create new job named\|RunJobs failed" "$work/run.log" || fail "a job failed: $(grep "Cannot create\|RunJobs failed" "$work/run.log")"
echo "ok"
