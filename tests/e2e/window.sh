#!/usr/bin/env bash
# The player in a real window (under a virtual X server): the demo story starts, a click on the title's
# button moves on, and screenshots taken from the window show the drawn scenes.
source "$(dirname "$0")/lib/common.sh"
command -v xvfb-run > /dev/null || fail "xvfb-run is missing (scripts/setup.sh installs it)"

cat > "$work/script.jsonl" <<JSONL
{"at":1500,"do":"screenshot","file":"$work/title.png"}
{"at":1600,"do":"click","target":"btn:begin:demo-title"}
{"at":4000,"do":"screenshot","file":"$work/next.png"}
{"at":4100,"do":"quit"}
JSONL
timeout 60 xvfb-run -a -s "-screen 0 1280x720x24" "$player" --fixed-step 33 --content-dir "$content" \
  --data-dir "$work/data" --log "$work/run.log" --script "$work/script.jsonl" > "$work/run.out" 2>&1 ||
  fail "exit $?: $(tail -5 "$work/run.out")"

python3 - "$work/title.png" "$work/next.png" <<'PY' || fail "screenshots: $(cat "$work/run.log")"
import sys, zlib, struct
def pixels(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG"
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR": w, h = struct.unpack(">II", body[:8])
        if kind == b"IDAT": idat += body
        pos += 12 + n
    return w, h, zlib.decompress(idat)
w1, h1, a = pixels(sys.argv[1])
w2, h2, b = pixels(sys.argv[2])
assert w1 > 0 and h1 > 0, "empty screenshot"
assert len(set(a[1:4096])) > 4, "the title screenshot is blank"
assert a != b, "the picture did not change"
PY
grep -q "Application ending" "$work/run.log" || fail "no normal end in the log"
# The click moved the story on: the first dialogue scene wrote its history row.
python3 - "$work/data" <<'PY' || fail "no history row after the click"
import glob, json, sys
rows = []
for f in glob.glob(sys.argv[1] + "/*-sys"):
    rows += json.loads(open(f, encoding="utf-8-sig").read()).get("game_log", [])
assert rows, "game_log is empty"
PY
