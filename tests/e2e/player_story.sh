#!/usr/bin/env bash
# The stand-alone player plays fixture stories headless on the virtual clock: scene order through
# folders and an "if" container, the system database file, clicks, click keys, the long press and its
# ring, the version overlay, and the two ways a start can fail.
source "$(dirname "$0")/lib/common.sh"
fixtures=$source_dir/tests/fixtures/e2e/player

# content NAME [GAME_JSON]: a content folder of its own, with the fixture settings (App.env "dev")
# and, when given, that game.json zipped into android.ab.
make_content() {
  local dir=$work/$1
  cp -r "$content" "$dir"
  rm -f "$dir/android.ab"
  cp "$fixtures/settings.json" "$dir/settings.json"
  if [ -n "${2:-}" ]; then
    bundle_game_json "$2" "$dir/android.ab"
  fi
  echo "$dir"
}
# run NAME CONTENT SECONDS [SCRIPT]: a headless run with its own data folder and log.
run() {
  local name=$1 dir=$2 seconds=$3 script=${4:-}
  local args=(--headless --fixed-step 33 --seconds "$seconds" --content-dir "$dir"
              --data-dir "$work/$name-data" --log "$work/$name.log")
  [ -n "$script" ] && args+=(--script "$script")
  timeout 60 "$player" "${args[@]}" > "$work/$name.out" 2>&1 || fail "$name: exit $?: $(tail -5 "$work/$name.out")"
}
# history DATA UUID: the scene uuids of the history rows in the system database file, one a line.
history() {
  python3 - "$1/$2-sys" <<'EOF'
import json, sys
db = json.load(open(sys.argv[1], encoding="utf-8-sig"))
for row in db.get("game_log", []):
    print(row["uuid"])
EOF
}

# 1. Scenes that move on by themselves, in story order; the env row; "GAME OVER" under "dev".
dir=$(make_content auto "$fixtures/auto-game.json")
run auto "$dir" 5
[ -f "$work/auto-data/e2e-auto-sys" ] || fail "auto: no system database file"
head -c 3 "$work/auto-data/e2e-auto-sys" | od -An -tx1 | grep -q "ef bb bf" || fail "auto: the database file has no byte-order mark"
got=$(history "$work/auto-data" e2e-auto | tr '\n' ' ')
[ "$got" = "opening p1-a p1-inner right-1 right-2 finale " ] || fail "auto: history in the wrong order: $got"
python3 - "$work/auto-data/e2e-auto-sys" <<'EOF' || fail "auto: env row"
import json, sys
db = json.load(open(sys.argv[1], encoding="utf-8-sig"))
env = [r for r in db["env"] if r.get("id") == 1][0]
expect = {"language": "th", "selectLanguage": "", "music": 0.8, "sound": 0.6, "voice": 0.6, "video": 0.6,
          "resolutionType": 1, "resolutionWidth": 1920, "resolutionHeight": 1080, "autoplay": 0, "autoplayDelay": 1000}
bad = {k: env.get(k) for k, v in expect.items() if env.get(k) != v}
assert not bad, bad
rows = {r["uuid"]: r for r in db["game_log"]}
assert rows["p1-a"]["title"] == "Title of p1-a" and rows["p1-a"]["content"] == "Line of p1-a", rows["p1-a"]
EOF
grep -q "GAME OVER" "$work/auto.log" || fail "auto: no GAME OVER line"
grep -q "Application ending after" "$work/auto.log" || fail "auto: no quit line"

# 2. A "default" scene waits for a click: a pointer click, Space and Z each move on one scene; a
#    press held past 0.5 s shows the ring, past 1.5 s quick autoplay runs until the release.
dir=$(make_content click "$fixtures/click-game.json")
cat > "$work/click.jsonl" <<'EOF'
{"at":600,"do":"click","x":960,"y":540}
{"at":1000,"do":"key","key":"space"}
{"at":1400,"do":"key","key":"z"}
{"at":1800,"do":"key","key":"a"}
{"at":2200,"do":"dump","file":"DUMP/before.json"}
{"at":2300,"do":"keydown","key":"space"}
{"at":2700,"do":"dump","file":"DUMP/held-0.4.json"}
{"at":2950,"do":"dump","file":"DUMP/held-0.65.json"}
{"at":3950,"do":"keyup","key":"space"}
{"at":4300,"do":"dump","file":"DUMP/released.json"}
EOF
sed -i "s#DUMP#$work#" "$work/click.jsonl"
run click "$dir" 5 "$work/click.jsonl"
got=$(history "$work/click-data" e2e-click | tr '\n' ' ')
case "$got" in
  "c1 c2 c3 c4 "*) ;;
  *) fail "click: clicks and keys did not move one scene each: $got" ;;
esac
n=$(history "$work/click-data" e2e-click | wc -l)
[ "$n" -ge 5 ] || fail "click: a 1.65 s hold did not fast-forward (history: $got)"
[ "$n" -lt 10 ] || fail "click: quick autoplay went on after the release (history: $got)"
ring() {  # visible flag of the fast-forward ring in a dump ("none" when absent)
  python3 - "$1" <<'EOF'
import json, sys
def walk(o):
    if o["name"] == "LoadingCycle(Clone)": return o
    for c in o.get("children", []):
        r = walk(c)
        if r: return r
tree = json.load(open(sys.argv[1]))
found = [r for s in tree["scenes"] for o in s["objects"] for r in [walk(o)] if r]
print(str(found[0]["visible"]).lower() if found else "none")
EOF
}
[ "$(ring "$work/before.json")" != "true" ] || fail "click: the ring shows before any long press"
[ "$(ring "$work/held-0.4.json")" != "true" ] || fail "click: the ring shows before 0.5 s"
[ "$(ring "$work/held-0.65.json")" = "true" ] || fail "click: the ring does not show after 0.5 s"
[ "$(ring "$work/released.json")" != "true" ] || fail "click: the ring stays after the release"

# 3. The version overlay opens on typed D, E, B, U, G: white text appears in its top-left panel.
cat > "$work/overlay.jsonl" <<EOF
{"at":500,"do":"screenshot","file":"$work/plain.png"}
{"at":600,"do":"type","text":"debug"}
{"at":800,"do":"screenshot","file":"$work/overlay.png"}
EOF
run overlay "$dir" 1 "$work/overlay.jsonl"
python3 - "$work/plain.png" "$work/overlay.png" "$(dirname "$0")" <<'EOF' || fail "overlay: no overlay text after typing DEBUG"
import sys
sys.path.insert(0, sys.argv[3])
from png_compare import read_png
def bright(path):  # light pixels in the overlay's panel, every second one
    w, h, bpp, rows = read_png(path)
    return sum(1 for y in range(0, 600, 2) for x in range(0, 1400, 2)
               if min(rows[y][x * bpp:x * bpp + 3]) > 200)
before, after = bright(sys.argv[1]), bright(sys.argv[2])
assert after > before + 300, (before, after)
EOF

# 4. No bundle: the console line, the loading screen stays, a clean end of the run.
dir=$(make_content nobundle)
run nobundle "$dir" 1
grep -q "bundle and gameData are null" "$work/nobundle.log" || fail "nobundle: no console line"

# 5. A corrupt game.json: an error line and a clean end of the run, no crash.
dir=$(make_content broken "$fixtures/broken-game.json")
run broken "$dir" 1
grep -q "The story could not start" "$work/broken.log" || fail "broken: no error line"
echo "ok"
