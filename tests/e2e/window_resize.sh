#!/usr/bin/env bash
# A player window resized by the user (under a virtual X server): the 1280x720 screen in a window made
# 1920x1080 is drawn at the window's 1920x1080 pixels, not as a 1280x720 frame stretched. What the
# window shows (read back from the X server) matches a headless 1920x1080 picture of the same title
# screen (same layout, one scale), far closer than the 1280x720 picture stretched would.
source "$(dirname "$0")/lib/common.sh"
command -v xvfb-run > /dev/null || fail "xvfb-run is missing (scripts/setup.sh installs it)"

# xgrab.py NAME W H OUT: resizes the window titled NAME to W x H, waits, writes what it shows as a PNG.
cat > "$work/xgrab.py" <<'PY'
"""Resizes the window named by argv[1] on $DISPLAY to argv[2] x argv[3], waits, and writes what it
shows to argv[4] as a PNG."""
import ctypes, struct, sys, time, zlib
from ctypes import POINTER, byref, c_char_p, c_int, c_uint, c_ulong, c_void_p

x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = c_void_p
x.XOpenDisplay.argtypes = [c_char_p]
x.XDefaultRootWindow.restype = c_ulong
x.XDefaultRootWindow.argtypes = [c_void_p]
x.XQueryTree.argtypes = [c_void_p, c_ulong, POINTER(c_ulong), POINTER(c_ulong), POINTER(POINTER(c_ulong)), POINTER(c_uint)]
x.XFetchName.argtypes = [c_void_p, c_ulong, POINTER(c_char_p)]
x.XResizeWindow.argtypes = [c_void_p, c_ulong, c_uint, c_uint]
x.XFlush.argtypes = [c_void_p]


class XImage(ctypes.Structure):
    _fields_ = [(n, c_int) for n in ("width", "height", "xoffset", "format")] + [("data", c_void_p)] + \
               [(n, c_int) for n in ("byte_order", "bitmap_unit", "bitmap_bit_order", "bitmap_pad", "depth",
                                     "bytes_per_line", "bits_per_pixel")]


x.XGetImage.restype = POINTER(XImage)
x.XGetImage.argtypes = [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_ulong, c_int]

name, w, h, out = sys.argv[1].encode(), int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
d = x.XOpenDisplay(None)
assert d, "no display"


def find(win):
    title = c_char_p()
    if x.XFetchName(d, win, byref(title)) and title.value == name:
        return win
    r, p, kids, n = c_ulong(), c_ulong(), POINTER(c_ulong)(), c_uint()
    if not x.XQueryTree(d, win, byref(r), byref(p), byref(kids), byref(n)):
        return None
    for i in range(n.value):
        found = find(kids[i])
        if found:
            return found
    return None


win = None
for _ in range(200):
    win = find(x.XDefaultRootWindow(d))
    if win:
        break
    time.sleep(0.05)
assert win, "no window named " + name.decode()
time.sleep(1.5)
x.XResizeWindow(d, win, w, h)
x.XFlush(d)
time.sleep(2.5)
img = x.XGetImage(d, win, 0, 0, w, h, 0xFFFFFFFF, 2).contents  # ZPixmap
assert img.bits_per_pixel == 32, img.bits_per_pixel
raw = ctypes.string_at(img.data, img.bytes_per_line * h)
rows = b"".join(b"\0" + bytes(v for px in range(w) for v in (raw[y * img.bytes_per_line + px * 4 + 2],
                                                               raw[y * img.bytes_per_line + px * 4 + 1],
                                                               raw[y * img.bytes_per_line + px * 4]))
                for y in range(h))
chunk = lambda t, b: struct.pack(">I", len(b)) + t + b + struct.pack(">I", zlib.crc32(t + b))
open(out, "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                      chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))
PY

# The title screen, still after its first second.
timeout 90 xvfb-run -a -s "-screen 0 2560x1440x24" bash -c '
  "$1" --screen 1280x720 --seconds 60 --content-dir "$2" --data-dir "$3/window-data" --log "$3/window.log" \
    > "$3/window.out" 2>&1 &
  pid=$!
  python3 "$3/xgrab.py" Korvanta 1920 1080 "$3/window.png"; code=$?
  kill -TERM $pid; wait $pid
  exit $code' grab "$player" "$content" "$work" || fail "window: $(tail -5 "$work/window.out")"
grep -q "drawing headless" "$work/window.log" && fail "no window could be made: $(cat "$work/window.log")"

printf '{"at":1500,"do":"screenshot","file":"%s"}\n{"at":1600,"do":"quit"}\n' "$work/headless.png" > "$work/shot.jsonl"
timeout 60 "$player" --headless --screen 1920x1080 --fixed-step 33 --content-dir "$content" \
  --data-dir "$work/headless-data" --script "$work/shot.jsonl" > "$work/headless.out" 2>&1 ||
  fail "headless: exit $?: $(tail -5 "$work/headless.out")"

python3 - "$source_dir/tests/e2e" "$work" <<'PY' || fail "the resized window's picture"
import sys
sys.path.insert(0, sys.argv[1])
from png_compare import read_png
work = sys.argv[2]
w1, h1, b1, a = read_png(work + "/window.png")
w2, h2, b2, b = read_png(work + "/headless.png")
assert (w1, h1) == (w2, h2) == (1920, 1080), (w1, h1, w2, h2)
off = sum(max(abs(a[y][x * b1 + c] - b[y][x * b2 + c]) for c in range(3)) > 4
          for y in range(h1) if a[y] != b[y] for x in range(w1))
# A stretched 1280x720 frame is off along every edge (about 2.3% of the pixels); drawn at size, stars
# and glyph edges that land on other subpixels remain (under 0.1%).
assert off < w1 * h1 // 200, f"{off} pixels differ by more than 4"
PY
echo "ok"
