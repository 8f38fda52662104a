#!/usr/bin/env bash
# Media elements end to end: music (repeat 2), a sound, a sprite sheet, a video and a skeletal element
# on one scene. The dumps show the music's engine object playing and then ended, the sprite sheet's
# frame advancing, the video ending and its complete event changing a text, the skeleton animating;
# the screenshot shows the skeleton drawn.
source "$(dirname "$0")/lib/common.sh"
src=$source_dir/tests/fixtures
fixtures=$src/e2e/media

dir=$work/content
cp -r "$content" "$dir"
cp "$fixtures/settings.json" "$dir/settings.json"
python3 - "$dir/android.ab" "$fixtures" "$src" <<'PY'
import sys, zipfile
out, fx, src = sys.argv[1:4]
entries = {
    "game.json": fx + "/game.json",
    "audio/theme.mp3": fx + "/theme.mp3",
    "audio/chime.ogg": fx + "/chime.ogg",
    "sheet/walk.png": fx + "/walk.png",
    "video/clip.mp4": src + "/media/red_blue.mp4",
    "spine/puppet.png": src + "/skeletal/puppet.png",
    "spine/puppet.atlas.txt": src + "/skeletal/puppet.atlas.txt",
    "spine/puppet.json": src + "/skeletal/puppet.json",
    "spine/puppet.skel.bytes": src + "/skeletal/puppet.skel.bytes",
}
with zipfile.ZipFile(out, "w") as z:
    for name, path in entries.items():
        z.write(path, "Assets/AssetBundleResources/" + name)
PY
cat > "$work/script.jsonl" <<JSONL
{"at":300,"do":"dump","file":"$work/early.json"}
{"at":700,"do":"dump","file":"$work/later.json"}
{"at":1500,"do":"dump","file":"$work/ended.json"}
{"at":1500,"do":"screenshot","file":"$work/shot.png"}
{"at":4500,"do":"dump","file":"$work/quiet.json"}
JSONL
timeout 60 "$player" --headless --screen 640x360 --fixed-step 33 --seconds 5 --content-dir "$dir" \
  --data-dir "$work/data" --log "$work/run.log" --script "$work/script.jsonl" > "$work/run.out" 2>&1 ||
  fail "exit $?: $(tail -5 "$work/run.out")"

# show DUMP NAME TYPE: the dump fields of the first component TYPE of the first object NAME, as JSON.
show() {
  python3 - "$@" <<'PY'
import json, sys
dump, name, kind = sys.argv[1:4]
def walk(o):
    if o["name"] == name:
        for c in o.get("components", []):
            if c.get("type") in (kind, "Engine::" + kind, "Engine::Skeletal::" + kind): return c
    for ch in o.get("children", []):
        found = walk(ch)
        if found: return found
for s in json.load(open(dump))["scenes"]:
    for o in s["objects"]:
        found = walk(o)
        if found:
            print(json.dumps(found, sort_keys=True))
            sys.exit(0)
sys.exit(1)
PY
}
field() { python3 -c 'import json,sys; print(json.loads(sys.argv[1]).get(sys.argv[2]))' "$1" "$2"; }

music=$(show "$work/early.json" "ZoAudio:music-bgm" AudioSource) || fail "no ZoAudio:music-bgm in the dump"
[ "$(field "$music" playing)" = "True" ] || fail "the music is not playing: $music"
sound=$(show "$work/early.json" "ZoAudio:sound-chime" AudioSource) || fail "no ZoAudio:sound-chime in the dump"
music=$(show "$work/ended.json" "ZoAudio:music-bgm" AudioSource) || fail "the music went away during its second play"
[ "$(field "$music" playing)" = "True" ] || fail "the music stopped before its second play: $music"
music=$(show "$work/quiet.json" "ZoAudio:music-bgm" AudioSource) || fail "the finished music of the current scene was unlisted"
[ "$(field "$music" playing)" = "False" ] || fail "the music plays on after two plays: $music"

early=$(show "$work/early.json" "animation:walk:m1" Image) || fail "no sprite sheet in the dump"
later=$(show "$work/later.json" "animation:walk:m1" Image) || fail "no sprite sheet in the later dump"
[ "$(field "$early" sprite)" = "f1" ] || fail "sprite sheet at 0.3 s: $early"
[ "$(field "$later" sprite)" = "f3" ] || fail "sprite sheet at 0.7 s: $later"

video=$(show "$work/early.json" "video:clip:m1" VideoPlayer) || fail "no video in the dump"
[ "$(field "$video" playing)" = "True" ] || fail "the video is not playing: $video"
video=$(show "$work/ended.json" "video:clip:m1" VideoPlayer) || fail "no video in the later dump"
[ "$(field "$video" playing)" = "False" ] || fail "the video plays on after its end: $video"
python3 - "$work/ended.json" <<'PY' || fail "the video's complete event did not change the status text"
import json, sys
def texts(o):
    for c in o.get("components", []):
        if isinstance(c.get("text"), str): yield c["text"]
    for ch in o.get("children", []): yield from texts(ch)
found = [t for s in json.load(open(sys.argv[1]))["scenes"] for o in s["objects"] for t in texts(o)]
assert "video done" in found, found
PY

skeleton=$(show "$work/early.json" "spine" SkeletonGraphic) || fail "no skeleton in the dump"
[ "$(field "$skeleton" animation)" = "wave" ] || fail "the skeleton does not play wave: $skeleton"
python3 -c 'import json,sys; assert json.loads(sys.argv[1])["trackTime"] > 0.2' "$skeleton" || fail "the skeleton does not advance: $skeleton"

# The puppet (design box 1320..1680 x 440..960) is drawn: a third of it on the 640 x 360 shot.
python3 - "$work/shot.png" <<'PY' || fail "the skeleton is not in the screenshot"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
pos, chunks = 8, {}
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    chunks.setdefault(kind, b"")
    chunks[kind] += data[pos + 8:pos + 8 + n]
    pos += 12 + n
w, h, depth, ctype = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
bpp = {2: 3, 6: 4}[ctype]
raw, rows, prev = zlib.decompress(chunks[b"IDAT"]), [], bytearray(w * bpp)
for y in range(h):
    f, line = raw[y * (w * bpp + 1)], bytearray(raw[y * (w * bpp + 1) + 1:(y + 1) * (w * bpp + 1)])
    for i in range(len(line)):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], prev[i - bpp] if i >= bpp else 0
        p = a + b - c
        pred = a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else (b if abs(p - b) <= abs(p - c) else c)
        line[i] = (line[i] + [0, a, b, (a + b) // 2, pred][f]) & 0xFF
    rows.append(line)
    prev = line
def lit(x0, y0, x1, y1):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if max(rows[y][x * bpp:x * bpp + 3]) > 40)
inside, outside = lit(440, 147, 560, 320), lit(580, 200, 640, 300)
assert inside > 200 and outside == 0, (inside, outside)
PY

! grep -q "ERROR\|not in bundle\|Load skeleton" "$work/run.log" || fail "errors in the log: $(grep "ERROR\|not in bundle\|Load skeleton" "$work/run.log")"
echo "ok"
