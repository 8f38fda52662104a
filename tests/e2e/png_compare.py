"""Reads the PNG files the player writes (8-bit RGB or RGBA, any filter) and compares two of them.

    png_compare.py SHOT EXPECTED   exit 0 when at most 0.5 % of the pixels differ by more than 24 in
                                   a channel; with KORV_UPDATE_GOLDEN=1 SHOT is copied to EXPECTED
    png_compare.py --pixel SHOT X Y  prints the R G B of one pixel
"""
import os
import shutil
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is no PNG")
    pos, idat, w, h, ctype = 8, b"", 0, 0, 6
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            if depth != 8 or ctype not in (2, 6):
                raise ValueError(path + ": only 8-bit RGB and RGBA are read")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 4 if ctype == 6 else 3
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
            if f == 0:
                p = 0
            elif f == 1:
                p = a
            elif f == 2:
                p = b
            elif f == 3:
                p = (a + b) // 2
            else:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                p = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            line[i] = (line[i] + p) & 255
        rows.append(line)
        prev = line
    return w, h, bpp, rows


def main(argv):
    if argv[1] == "--pixel":
        w, h, bpp, rows = read_png(argv[2])
        x, y = int(argv[3]), int(argv[4])
        print(*rows[y][x * bpp:x * bpp + 3])
        return 0
    shot, expected = argv[1], argv[2]
    if os.environ.get("KORV_UPDATE_GOLDEN") == "1":
        shutil.copyfile(shot, expected)
        print("updated " + expected)
        return 0
    w, h, bpp, rows = read_png(shot)
    ew, eh, ebpp, erows = read_png(expected)
    if (w, h) != (ew, eh):
        print(f"size {w}x{h} vs expected {ew}x{eh}")
        return 1
    bad = 0
    for y in range(h):
        a, b = rows[y], erows[y]
        for x in range(w):
            if any(abs(a[x * bpp + k] - b[x * ebpp + k]) > 24 for k in range(3)):
                bad += 1
    if bad > 0.005 * w * h:
        print(f"{bad} of {w * h} pixels differ from {expected}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
