#!/usr/bin/env bash
# System commands end to end: buttons save slot 1, save slot 2 from a menu that closes itself in the
# same click, change a variable, turn the music down, load slot 1 and leave; the dumps show the variable
# and the music's volume, the system file holds both slots (slot 1 with its JPEG snapshot and sound),
# and the exit command ends the player by itself with exit code 0. Then a second player on the same
# data folder, while the first runs, is refused with exit code 1 before it touches a file.
source "$(dirname "$0")/lib/common.sh"
fixtures=$source_dir/tests/fixtures/e2e/sys

dir=$work/content
cp -r "$content" "$dir"
cp "$fixtures/settings.json" "$dir/settings.json"
python3 - "$dir/android.ab" "$fixtures/game.json" "$source_dir/tests/fixtures/e2e/media/theme.mp3" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.write(sys.argv[2], "Assets/AssetBundleResources/game.json")
    z.write(sys.argv[3], "Assets/AssetBundleResources/audio/theme.mp3")
PY
cat > "$work/script.jsonl" <<JSONL
{"at":500,"do":"dump","file":"$work/start.json"}
{"at":600,"do":"click","target":"btn:save:sys-1"}
{"at":800,"do":"click","target":"btn:menu:sys-1"}
{"at":1000,"do":"click","target":"btn:save2:menu"}
{"at":1400,"do":"click","target":"btn:change:sys-1"}
{"at":1600,"do":"dump","file":"$work/changed.json"}
{"at":1700,"do":"click","target":"btn:vol:sys-1"}
{"at":1900,"do":"dump","file":"$work/volume.json"}
{"at":2000,"do":"click","target":"btn:load:sys-1"}
{"at":3000,"do":"dump","file":"$work/loaded.json"}
{"at":3200,"do":"click","target":"btn:end:sys-1"}
{"at":9000,"do":"dump","file":"$work/late.json"}
JSONL
timeout 60 "$player" --headless --fixed-step 33 --seconds 10 --content-dir "$dir" --data-dir "$work/data" \
  --log "$work/run.log" --script "$work/script.jsonl" > "$work/run.out" 2>&1 ||
  fail "exit $?: $(tail -5 "$work/run.out")"
[ ! -e "$work/late.json" ] || fail "the exit command did not end the player"

# look DUMP: the score text, and the music source's volume and playing flag.
look() {
  python3 - "$1" <<'PY'
import json, sys
texts, audio = [], None
def walk(o):
    global audio
    for c in o.get("components", []):
        if isinstance(c.get("text"), str) and c["text"].startswith("Score"): texts.append(c["text"])
        if c.get("type", "").endswith("AudioSource") and o["name"].startswith("ZoAudio:music-theme"): audio = c
    for ch in o.get("children", []): walk(ch)
for s in json.load(open(sys.argv[1]))["scenes"]:
    for o in s["objects"]: walk(o)
print(texts[-1] if texts else "-", "volume=%s" % (round(audio["volume"], 3) if audio else "-"),
      "playing=%s" % (audio["playing"] if audio else "-"))
PY
}
[ "$(look "$work/start.json")" = "Score 10 volume=0.3 playing=True" ] || fail "start: $(look "$work/start.json")"
[ "$(look "$work/changed.json")" = "Score 99 volume=0.3 playing=True" ] || fail "changed: $(look "$work/changed.json")"
[ "$(look "$work/volume.json")" = "Score 99 volume=0.1 playing=True" ] || fail "volume: $(look "$work/volume.json")"
case "$(look "$work/loaded.json")" in "Score 10 "*"playing=True") ;; *) fail "loaded: $(look "$work/loaded.json")" ;; esac

python3 - "$work/data/e2e-sys-sys" <<'PY' || fail "the save slot in the system file"
import base64, json, struct, sys
db = json.load(open(sys.argv[1], encoding="utf-8-sig"))
assert [r for r in db.get("save", []) if r.get("key") == "2"], "slot 2, saved by a menu that closed at once"
slots = [r for r in db.get("save", []) if r.get("key") == "1"]
assert len(slots) == 1, db.get("save")
slot = slots[0]
jpeg = base64.b64decode(slot["snapshot"])
assert jpeg[:2] == b"\xff\xd8", jpeg[:4]
# The frame size from the first start-of-frame marker.
i = 2
while i < len(jpeg):
    marker, length = jpeg[i + 1], struct.unpack(">H", jpeg[i + 2:i + 4])[0]
    if marker in (0xC0, 0xC1, 0xC2):
        h, w = struct.unpack(">HH", jpeg[i + 5:i + 9])
        assert (w, h) == (384, 216), (w, h)
        break
    i += 2 + length
else:
    raise AssertionError("no frame header")
assert [s.get("_cid") for s in slot.get("sounds", [])] == ["theme"], slot.get("sounds")
assert slot.get("currentSceneUuid") == "sys-1", slot.get("currentSceneUuid")
assert db["env"][0]["music"] == 0.2, db["env"]
PY
! grep -q "Cannot create new job named\|RunJobs failed\|Not support sys command" "$work/run.log" ||
  fail "a job failed: $(grep "Cannot create\|RunJobs failed\|Not support" "$work/run.log")"
# Two players on one data folder: the second exits with 1, names the folder and the first one's pid,
# and leaves every file of the folder as it was.
"$player" --headless --seconds 6 --content-dir "$dir" --data-dir "$work/data" > "$work/first.out" 2>&1 &
first=$!
for _ in $(seq 100); do [ "$(cat "$work/data/program.lock" 2> /dev/null)" = "$first" ] && break; sleep 0.05; done
[ "$(cat "$work/data/program.lock" 2> /dev/null)" = "$first" ] || fail "the first player holds no lock"
sleep 1.5  # past its start-up writes
listing() { (cd "$work/data" && find . -type f -printf '%p %s %T@\n' | sort); }
before=$(listing)
code=0
timeout 30 "$player" --headless --seconds 2 --content-dir "$dir" --data-dir "$work/data" --log "$work/second.log" \
  > "$work/second.out" 2>&1 || code=$?
[ "$code" = 1 ] || fail "the second player exited with $code: $(tail -3 "$work/second.out")"
grep -qF "the data folder $work/data is in use by another program (pid $first)" "$work/second.out" ||
  fail "the refusal: $(cat "$work/second.out")"
[ "$(listing)" = "$before" ] || fail "the second player touched the data folder"
wait "$first" || fail "the first player failed: $(tail -3 "$work/first.out")"
echo "ok"
