#!/usr/bin/env bash
# Hostile stories that a story editor or a damaged download can produce: the player neither hangs nor
# crashes on them. A folder without uuid is an empty folder; scenes that move to themselves or to each
# other without delay loop frame by frame and still quit on request; nesting too deep in game.json
# refuses the start; a formula nested too deep fails alone; an unreadable database file is not overwritten.
source "$(dirname "$0")/lib/common.sh"
fixtures=$source_dir/tests/fixtures/e2e/hostile
python3 "$fixtures/make_games.py" "$work"

make_content() {  # NAME: a content folder with the fixture settings and NAME's game bundle (NAME.ab when made)
  local dir=$work/$1
  cp -r "$content" "$dir"
  cp "$source_dir/tests/fixtures/e2e/player/settings.json" "$dir/settings.json"
  [ -f "$work/$1-settings.json" ] && cp "$work/$1-settings.json" "$dir/settings.json"
  if [ -f "$work/$1.ab" ]; then cp "$work/$1.ab" "$dir/android.ab"; else bundle_game_json "$work/$1-game.json" "$dir/android.ab"; fi
  echo "$dir"
}
run() {  # NAME SECONDS [SCRIPT]: a headless run on NAME's content, its own data folder and log
  local name=$1 seconds=$2 script=${3:-}
  local args=(--headless --fixed-step 33 --seconds "$seconds" --content-dir "$(make_content "$name")"
              --data-dir "$work/$name-data" --log "$work/$name.log")
  [ -n "$script" ] && args+=(--script "$script")
  # The player's peak resident memory in kB goes to NAME.peak.
  timeout 60 python3 -c 'import resource, subprocess, sys
code = subprocess.call(sys.argv[2:])
open(sys.argv[1], "w").write(str(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss))
sys.exit(code)' "$work/$name.peak" "$player" "${args[@]}" > "$work/$name.out" 2>&1 || fail "$name: exit $?: $(tail -5 "$work/$name.out")"
}
history() {  # NAME: the scene uuids of the history rows, space-separated
  python3 - "$work/$1-data/e2e-$1-sys" <<'PY'
import json, sys
print(" ".join(r["uuid"] for r in json.load(open(sys.argv[1], encoding="utf-8-sig")).get("game_log", [])))
PY
}

# 1. A top-level folder without uuid comes first: the story plays the scenes after it.
run nouuid 2
[ "$(history nouuid)" = "a b" ] || fail "nouuid: history $(history nouuid)"
grep -q "GAME OVER" "$work/nouuid.log" || fail "nouuid: the story did not end"

# 2. A scene that moves to itself and two scenes that move to each other while they start, no delay:
#    a move back to a scene of the same chain waits for the next frame, so a dump still comes out and
#    a scripted quit ends the run at 1.5 s (each chain used to nest until the stack overflowed).
for name in self pingpong; do
  cat > "$work/$name.jsonl" <<JSONL
{"at":1000,"do":"dump","file":"$work/$name-dump.json"}
{"at":1500,"do":"quit"}
JSONL
  run "$name" 20 "$work/$name.jsonl"
  [ -s "$work/$name-dump.json" ] || fail "$name: no dump while the story loops"
  grep -Eq "Application ending after 1\.[5-6]" "$work/$name.log" || fail "$name: the quit was not taken at 1.5 s: $(grep 'Application ending' "$work/$name.log")"
  moves=$(grep -c "waits for the next frame" "$work/$name.log" || true)
  [ "$moves" -ge 20 ] || fail "$name: the story did not keep looping frame by frame ($moves deferred moves)"
done
grep -q "move to pong waits" "$work/pingpong.log" && fail "pingpong: the first move of the chain was deferred"
grep -q "move to ping waits" "$work/pingpong.log" || fail "pingpong: the move back was not deferred"

# 3. Packs nested 5,000 deep: the story refuses to start, naming where, and the run ends cleanly.
run nesting 1
grep -q "The story could not start: game data at scenes\[0\].mounted\[0\].jobs\[0\]" "$work/nesting.log" ||
  fail "nesting: no could-not-start line naming the path: $(grep -m1 'could not' "$work/nesting.log" | cut -c1-200)"
grep -q "nested deeper than" "$work/nesting.log" || fail "nesting: the reason is missing"

# 4. A move delay whose formula nests 20,000 deep: an error line, and the story goes on.
run formula 2
[ "$(history formula)" = "deep after" ] || fail "formula: history $(history formula)"
grep -q "Formula nested too deeply" "$work/formula.log" || fail "formula: no error line"
# 4b. A component whose definition holds one that holds the first again: the repeat is refused with a
#     line naming the cycle, and the story goes on (it used to overflow the stack).
run recursive 2
grep -q 'The component "in-b" is left out: its definition includes itself ("a" > "b" > "a")' "$work/recursive.log" ||
  fail "recursive: no cycle line: $(grep -m1 'component' "$work/recursive.log")"
[ "$(history recursive)" = "outer after" ] || fail "recursive: history $(history recursive)"
# 5. A system database file that exists but cannot be read (a socket in its place, which even root
#    cannot open): the story plays on defaults, and the save is refused instead of overwriting it.
mkdir -p "$work/unreadable-data"
cp "$work/nouuid-game.json" "$work/unreadable-game.json"
sed -i 's/e2e-nouuid/e2e-unreadable/' "$work/unreadable-game.json"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$work/unreadable-data/e2e-unreadable-sys"
run unreadable 2
grep -q "cannot read the database file" "$work/unreadable.log" || fail "unreadable: no read error line"
grep -q "The system database could not be saved: cannot keep the unreadable database file" "$work/unreadable.log" ||
  fail "unreadable: the save was not refused"
[ -S "$work/unreadable-data/e2e-unreadable-sys" ] || fail "unreadable: the database file was overwritten"
grep -q "GAME OVER" "$work/unreadable.log" || fail "unreadable: the story did not play"

# 6. A game.json of 1 GiB of spaces (a few MB zipped): refused from its stated size, before it is read.
python3 "$fixtures/make_bundles.py" huge-json "$work/hugejson.ab"
run hugejson 1
grep -q "The story could not start: Assets/AssetBundleResources/game.json holds 1073741824 bytes, more than the 64 MB" \
  "$work/hugejson.log" || fail "hugejson: no could-not-start line: $(grep -m1 'could not' "$work/hugejson.log" | cut -c1-200)"

# 7. 40 pictures of 4096 x 4096 in one scene (2.5 GB decoded): the pictures held stay under the
#    512 MB budget (the least recently drawn are released), and the story plays on.
python3 "$fixtures/make_bundles.py" pictures "$work/pictures.ab"
run pictures 2
[ "$(history pictures)" = "pics" ] || fail "pictures: history $(history pictures)"
peak=$(cat "$work/pictures.peak")
# A sanitizer build holds about twice as much (shadow memory, freed blocks kept in quarantine); without
# the budget either build holds more than 2.5 GB.
bound=1000000
grep -q "^KORV_SANITIZE:BOOL=ON" "$build/CMakeCache.txt" 2> /dev/null && bound=2000000
[ "$peak" -lt "$bound" ] || fail "pictures: the player held $peak kB at its peak (bound $bound kB)"

# 8. With a budget of 32 MB, one such picture is refused with an error line; the story plays on.
python3 "$fixtures/make_bundles.py" big-picture "$work/bigpicture.ab"
python3 - "$source_dir/tests/fixtures/e2e/player/settings.json" "$work/bigpicture-settings.json" <<'PY'
import json, sys
settings = json.load(open(sys.argv[1]))
settings["Player"] = {"pictureBudgetMB": 32}
json.dump(settings, open(sys.argv[2], "w"))
PY
run bigpicture 2
grep -q "Texture: Assets/AssetBundleResources/pics/p0.png is refused: image too large (4096 x 4096), more than the picture budget of 32 MB" \
  "$work/bigpicture.log" || fail "bigpicture: no refusal line: $(grep -m1 'Texture' "$work/bigpicture.log")"
[ "$(history bigpicture)" = "pics" ] || fail "bigpicture: history $(history bigpicture)"

# 9. A skeleton of 100,000 bones, on the real clock: read off the main thread, in time that grows
#    with its bones, it arrives while the story runs (it took most of a minute, the frames waiting).
python3 "$fixtures/make_bundles.py" bones "$work/bones.ab"
cat > "$work/bones.jsonl" <<JSONL
{"at":2500,"do":"dump","file":"$work/bones-dump.json"}
JSONL
start=$(date +%s)
timeout 30 "$player" --headless --seconds 3 --content-dir "$(make_content bones)" --data-dir "$work/bones-data" \
  --log "$work/bones.log" --script "$work/bones.jsonl" > "$work/bones.out" 2>&1 || fail "bones: exit $?: $(tail -3 "$work/bones.out")"
[ $(( $(date +%s) - start )) -lt 20 ] || fail "bones: the run took $(( $(date +%s) - start )) s"
grep -q "Load skeleton huge failed" "$work/bones.log" && fail "bones: $(grep -m1 'Load skeleton' "$work/bones.log")"
grep -q '"skeleton": "/huge/huge.json"' "$work/bones-dump.json" || fail "bones: the skeleton did not arrive"
echo "ok"
