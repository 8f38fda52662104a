#!/usr/bin/env python3
"""Draws the demo story's pictures at the size the story shows them (1920x1080 backgrounds and the
gallery picture, 500x800 figures, the dialogue and menu panels, the button, the save-slot frame, the
gallery's thumbnail and lock, the menu's dimming and the sprite sheets of the lantern and the continue
marker) from simple shapes with anti-aliased edges, and writes them as PNG files. Standard library only; the output is the same on
every run.

Usage: python3 scripts/make_demo_art.py [OUT_DIR]   (default: the demo story's AssetBundleResources)
"""
import math
import os
import struct
import sys
import zlib

SUB = 4  # sub-scanlines per row for vertical anti-aliasing


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def rgba(c):
    return tuple(c) + ((255,) if len(c) == 3 else ())


class Canvas:
    """Straight-alpha RGBA rows. Shapes are spans per sub-scanline; their coverage blends them in."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.rows = [bytearray(bytes(rgba(background)) * width) for _ in range(height)]

    # -- painting ---------------------------------------------------------------------------------

    def fill_row(self, y, x0, x1, colour, cover=1.0):
        """Paints pixels x0..x1-1 of row y with `colour` over what is there, at `cover` (0..1)."""
        x0, x1 = max(0, x0), min(self.width, x1)
        if x1 <= x0:
            return
        r, g, b, a = colour
        a = a * cover
        row = self.rows[y]
        if a >= 254.5:
            row[x0 * 4:x1 * 4] = bytes((r, g, b, 255)) * (x1 - x0)
            return
        if a <= 0.5:
            return
        first = row[x0 * 4:x0 * 4 + 4]
        if row[x0 * 4:x1 * 4] == first * (x1 - x0):
            row[x0 * 4:x1 * 4] = over(first, r, g, b, a) * (x1 - x0)
            return
        for x in range(x0, x1):
            row[x * 4:x * 4 + 4] = over(row[x * 4:x * 4 + 4], r, g, b, a)

    def shape(self, spans, colour, y0, y1):
        """Fills a shape given by spans(yc) -> [(xa, xb), ...] for a sub-scanline at height yc.
        `colour` is an RGBA tuple or a function of the row giving one."""
        for y in range(max(0, int(math.floor(y0))), min(self.height, int(math.ceil(y1)))):
            events = []
            for s in range(SUB):
                for xa, xb in spans(y + (s + 0.5) / SUB):
                    if xb > xa:
                        events.append((xa, 1))
                        events.append((xb, -1))
            if not events:
                continue
            c = rgba(colour(y) if callable(colour) else colour)
            for x0, x1, cover in coverage_runs(events):
                self.fill_row(y, x0, x1, c, cover)

    def gradient(self, y0, y1, stops):
        """Rows y0..y1-1 in a smooth blend through stops [(t, colour)], t from 0 to 1."""
        for y in range(max(0, y0), min(self.height, y1)):
            self.fill_row(y, 0, self.width, rgba(ramp(stops, (y - y0) / max(1, y1 - y0 - 1))))

    def polygon(self, points, colour):
        """Even-odd fill of a closed polygon."""
        ys = [p[1] for p in points]
        self.shape(polygon_spans(points), colour, min(ys), max(ys) + 1)

    def ellipse(self, cx, cy, rx, ry, colour):
        self.shape(ellipse_spans(cx, cy, rx, ry), colour, cy - ry, cy + ry + 1)

    def circle(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def ring(self, cx, cy, r0, r1, colour):
        """The band between radii r0 < r1 (a disc when r0 is 0)."""
        if r0 <= 0:
            return self.circle(cx, cy, r1, colour)
        self.shape(difference(ellipse_spans(cx, cy, r1, r1), ellipse_spans(cx, cy, r0, r0)), colour,
                   cy - r1, cy + r1 + 1)

    def glow(self, cx, cy, r0, r1, colour, steps=24):
        """A halo fading out from r0 to r1, drawn as touching bands."""
        r, g, b, a = rgba(colour)
        for i in range(steps):
            t = i / steps
            alpha = a * (1 - t) ** 2
            self.ring(cx, cy, r0 + (r1 - r0) * t, r0 + (r1 - r0) * (t + 1 / steps), (r, g, b, int(alpha)))

    def round_rect(self, x0, y0, x1, y1, radius, colour):
        self.shape(round_rect_spans(x0, y0, x1, y1, radius), colour, y0, y1)

    def rect(self, x0, y0, x1, y1, colour):
        self.round_rect(x0, y0, x1, y1, 0, colour)

    def ridge(self, base, waves, colour, step=6):
        """Land below a skyline of summed sine waves: waves = [(amplitude, wavelength, phase)]."""
        top = [(x, base - sum(a * math.sin(x / w * 2 * math.pi + p) for a, w, p in waves))
               for x in range(-step, self.width + 2 * step, step)]
        self.polygon(top + [(self.width + step, self.height + 1), (-step, self.height + 1)], colour)

    # -- output -----------------------------------------------------------------------------------

    def save(self, path, alpha=True):
        """An 8-bit RGBA (or RGB) PNG, each row filtered with whichever of none/sub/up leaves the most
        zero bytes."""
        bpp = 4 if alpha else 3
        raw, prev = bytearray(), bytes(self.width * bpp)
        for row in self.rows:
            line = bytearray(row)
            if not alpha:
                del line[3::4]
            line = bytes(line)
            choices = [(0, line), (1, subtract(line, bytes(bpp) + line[:-bpp])), (2, subtract(line, prev))]
            kind, body = max(choices, key=lambda c: c[1].count(0))
            raw += bytes([kind]) + body
            prev = line

        def chunk(tag, body):
            return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6 if alpha else 2, 0, 0, 0)
        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
        data += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(data)


def polygon_spans(points):
    buckets = {}
    for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
        if ya == yb:
            continue
        for row in range(int(math.floor(min(ya, yb))), int(math.floor(max(ya, yb))) + 1):
            buckets.setdefault(row, []).append((xa, ya, xb, yb))

    def spans(yc):
        xs = sorted(xa + (yc - ya) * (xb - xa) / (yb - ya)
                    for xa, ya, xb, yb in buckets.get(int(math.floor(yc)), ()) if (ya <= yc < yb) or (yb <= yc < ya))
        return list(zip(xs[::2], xs[1::2]))
    return spans


def ellipse_spans(cx, cy, rx, ry):
    def spans(yc):
        d = 1 - ((yc - cy) / ry) ** 2
        return [(cx - rx * math.sqrt(d), cx + rx * math.sqrt(d))] if d > 0 else []
    return spans


def round_rect_spans(x0, y0, x1, y1, radius):
    def spans(yc):
        if not y0 <= yc < y1:
            return []
        dy = max(y0 + radius - yc, yc - (y1 - radius), 0)
        if dy >= radius > 0:
            return []
        inset = radius - math.sqrt(radius * radius - dy * dy) if dy else 0
        return [(x0 + inset, x1 - inset)]
    return spans


def difference(outer, inner):
    """Spans of shape `outer` that are not in shape `inner`."""
    def spans(yc):
        out = []
        cuts = inner(yc)
        for a, b in outer(yc):
            for ca, cb in sorted(cuts):
                if cb <= a or ca >= b:
                    continue
                if ca > a:
                    out.append((a, ca))
                a = max(a, cb)
            if b > a:
                out.append((a, b))
        return out
    return spans


def over(dst, r, g, b, a):
    """Source (straight alpha a in 0..255) over the straight-alpha pixel dst."""
    sa, da = a / 255, dst[3] / 255
    out = sa + da * (1 - sa)
    if out <= 0:
        return bytes(4)
    k = da * (1 - sa)
    return bytes((int(round((r * sa + dst[0] * k) / out)), int(round((g * sa + dst[1] * k) / out)),
                  int(round((b * sa + dst[2] * k) / out)), int(round(out * 255))))


def coverage_runs(events):
    """Pixel runs (x0, x1, cover) of a row from sub-scanline span edges [(x, +1|-1)]."""
    events.sort()
    full, partial = [], {}
    depth, last = 0, None
    for x, step in events:
        if depth and x > last:
            value = depth / SUB
            a, b = math.ceil(last), math.floor(x)
            if b > a:
                full.append((a, b, value))
                if last < a:
                    partial[a - 1] = partial.get(a - 1, 0) + value * (a - last)
                if x > b:
                    partial[b] = partial.get(b, 0) + value * (x - b)
            else:  # inside one pixel, or across one pixel edge
                p = math.floor(last)
                if math.floor(x) == p or x == p + 1:
                    partial[p] = partial.get(p, 0) + value * (x - last)
                else:
                    partial[p] = partial.get(p, 0) + value * (p + 1 - last)
                    partial[p + 1] = partial.get(p + 1, 0) + value * (x - p - 1)
        depth += step
        last = x
    return full + [(p, p + 1, min(1.0, v)) for p, v in sorted(partial.items())]


def subtract(a, b):
    """Bytewise (a - b) mod 256 of two equal-length byte strings, on whole integers at once."""
    n = len(a)
    high = int.from_bytes(b"\x80" * n, "big")
    low = (high >> 7) * 0x7f
    x, y = int.from_bytes(a, "big"), int.from_bytes(b, "big")
    return (((x | high) - (y & low)) ^ ((x ^ y ^ high) & high)).to_bytes(n, "big")


def ramp(stops, t):
    t = min(1.0, max(0.0, t))
    for (ta, ca), (tb, cb) in zip(stops, stops[1:]):
        if t <= tb:
            u = (t - ta) / max(1e-9, tb - ta)
            return mix(ca, cb, u * u * (3 - 2 * u))
    return stops[-1][1]


W, H = 1920, 1080


def lcg(seed):
    while True:
        seed = (seed * 1103515245 + 12345) % 2 ** 31
        yield seed


def stars(c, count, seed, colour, bottom):
    rnd = lcg(seed)
    for _ in range(count):
        x, y, size = next(rnd) % W, next(rnd) % bottom, 1.2 + (next(rnd) % 100) / 60
        c.circle(x, y, size, colour[:3] + (120 + next(rnd) % 136,))


def tree(c, x, ground, height, leaves, trunk):
    c.rect(x - height * 0.035, ground - height * 0.3, x + height * 0.035, ground + 6, trunk)
    for i in range(3):
        w = height * (0.33 - i * 0.07)
        top = ground - height * (0.62 + i * 0.19)
        bottom = ground - height * (0.2 + i * 0.19)
        c.polygon([(x, top), (x + w, bottom), (x + w * 0.4, bottom - height * 0.03),
                   (x - w * 0.4, bottom - height * 0.03), (x - w, bottom)], leaves)


def house(c, x, ground, w, h, wall, roof, window):
    c.rect(x, ground - h, x + w, ground + 4, wall)
    c.polygon([(x - w * 0.12, ground - h + 2), (x + w / 2, ground - h - w * 0.5), (x + w * 1.12, ground - h + 2)], roof)
    c.rect(x + w * 0.68, ground - h - w * 0.42, x + w * 0.8, ground - h - w * 0.2, roof)  # chimney
    if window:
        for wx in (0.18, 0.6):
            c.glow(x + w * (wx + 0.11), ground - h * 0.55, w * 0.1, w * 0.32, window[:3] + (70,), 10)
            c.round_rect(x + w * wx, ground - h * 0.72, x + w * (wx + 0.22), ground - h * 0.38, 4, window)


def bg_title():
    c = Canvas(W, H)
    c.gradient(0, H, [(0, (12, 14, 40)), (0.55, (44, 34, 82)), (1, (86, 52, 96))])
    stars(c, 160, 7, (240, 236, 214), 640)
    c.glow(1500, 230, 100, 300, (246, 236, 196, 60))
    c.circle(1500, 230, 100, (40, 38, 84))
    c.shape(difference(ellipse_spans(1500, 230, 100, 100), ellipse_spans(1548, 200, 92, 92)),
            (246, 238, 200), 130, 331)  # crescent
    c.ridge(760, [(60, 900, 0.3), (25, 340, 1.2)], (40, 32, 74))
    c.ridge(860, [(45, 700, 2.0), (18, 260, 0.4)], (27, 22, 54))
    c.glow(960, 272, 0, 260, (255, 200, 110, 90))  # behind the lantern
    for x, h in [(140, 360), (300, 280), (1640, 320), (1800, 390)]:
        tree(c, x, 920, h, (17, 15, 38), (17, 15, 38))
    c.ridge(930, [(10, 800, 0.7)], (17, 15, 38))
    return c


def bg_dusk():
    c = Canvas(W, H)
    c.gradient(0, 720, [(0, (38, 48, 110)), (0.5, (150, 92, 120)), (1, (242, 150, 86))])
    c.rect(0, 719, W, H, (242, 150, 86))
    c.glow(960, 690, 150, 520, (255, 210, 130, 110))
    c.circle(960, 690, 150, (253, 212, 128))
    c.ridge(690, [(40, 820, 0.9), (20, 300, 2.2)], (116, 76, 98))
    house(c, 260, 790, 220, 150, (56, 38, 60), (42, 27, 48), (252, 200, 112))
    house(c, 560, 800, 160, 110, (56, 38, 60), (42, 27, 48), (252, 200, 112))
    c.ridge(780, [(30, 640, 0.1), (12, 210, 1.7)], (80, 54, 80))
    c.ridge(900, [(14, 500, 0.5)], (56, 39, 62))
    c.polygon([(1080, H + 1), (1245, 895), (1335, 895), (1740, H + 1)], (146, 108, 94))  # the path
    c.polygon([(1180, H + 1), (1270, 895), (1310, 895), (1580, H + 1)], (160, 122, 104))
    return c


def bg_forest():
    c = Canvas(W, H)
    c.gradient(0, 780, [(0, (112, 170, 168)), (1, (222, 230, 176))])
    c.rect(0, 779, W, H, (222, 230, 176))
    for i in range(7):  # shafts of light
        x = 200 + i * 260
        c.polygon([(x, 0), (x + 70, 0), (x + 260, 1000), (x + 150, 1000)], (255, 252, 220, 26))
    c.ridge(600, [(50, 760, 0.2), (20, 280, 1.0)], (96, 144, 114))
    for i, x in enumerate(range(-40, W + 120, 190)):
        tree(c, x + (i % 3) * 30, 800, 380 + (i * 53) % 140, (64, 112, 84), (74, 60, 46))
    c.ridge(800, [(22, 600, 1.4), (10, 190, 0.2)], (74, 122, 76))
    for i, x in enumerate(range(60, W + 200, 420)):
        tree(c, x + (i % 2) * 90, 1010, 540 + (i * 37) % 120, (36, 72, 52), (54, 42, 34))
    c.ridge(1010, [(8, 420, 0.9), (4, 130, 0.1)], (42, 76, 48))
    return c


def bg_night():
    c = Canvas(W, H)
    c.gradient(0, 820, [(0, (6, 8, 28)), (1, (38, 46, 96))])
    c.rect(0, 819, W, H, (38, 46, 96))
    stars(c, 200, 21, (232, 232, 255), 660)
    c.glow(380, 210, 86, 260, (220, 226, 255, 50))
    c.circle(380, 210, 86, (240, 240, 224))
    for cx, cy, r in [(350, 190, 14), (410, 240, 10), (395, 175, 7)]:
        c.circle(cx, cy, r, (222, 222, 206))
    c.ridge(760, [(70, 980, 1.1), (24, 310, 0.6)], (30, 34, 70))
    c.ridge(870, [(6, 700, 0.4)], (15, 17, 40))
    for i, x in enumerate(range(900, W, 210)):
        house(c, x, 880, 150 + (i % 2) * 40, 120 + (i % 3) * 30, (21, 23, 50), (14, 15, 37), (255, 208, 120))
    # the lantern on the hill, lit again
    c.glow(560, 560, 0, 240, (255, 214, 130, 110))
    c.rect(554, 570, 566, 860, (15, 17, 40))
    c.polygon([(530, 548), (590, 548), (576, 532), (544, 532)], (15, 17, 40))
    c.round_rect(538, 548, 582, 600, 6, (255, 222, 150))
    c.rect(534, 598, 586, 606, (15, 17, 40))
    return c


def figure(hair, skin, coat, trim, hat=None):
    c = Canvas(500, 800)
    line = (34, 24, 30)
    shade = tuple(int(v * 0.8) for v in coat)
    if not hat:  # hair that falls behind the shoulders
        c.round_rect(122, 200, 378, 430, 50, line)
        c.round_rect(127, 200, 373, 425, 46, hair)
    # each outlined shape is drawn a few pixels larger in the line colour first
    body = [(115, 812), (160, 350), (340, 350), (385, 812)]
    c.polygon([(x - 5 if x < 250 else x + 5, y - 5) for x, y in body], line)
    c.polygon(body, coat)
    c.polygon([(300, 350), (340, 350), (385, 812), (330, 812)], shade)
    c.polygon([(160, 812), (198, 470), (302, 470), (340, 812)], trim)
    c.rect(160, 455, 340, 478, shade)  # belt
    c.circle(250, 466, 13, trim)
    for x0, hand in ((98, 128), (342, 372)):
        c.round_rect(x0 - 5, 335, x0 + 65, 665, 35, line)
        c.round_rect(x0, 340, x0 + 60, 660, 30, coat if x0 < 250 else shade)
        c.circle(hand, 668, 35, line)
        c.circle(hand, 668, 30, skin)
    c.round_rect(218, 280, 282, 362, 12, line)
    c.round_rect(222, 280, 278, 360, 10, skin)  # neck
    c.ellipse(250, 356, 76, 20, line)
    c.ellipse(250, 354, 72, 16, shade)          # collar
    if hat:
        c.circle(250, 200, 104, line)
        c.circle(250, 200, 99, hair)
    else:
        c.ellipse(250, 200, 128, 128, line)
        c.ellipse(250, 200, 123, 123, hair)
    c.circle(250, 210, 96, line)
    c.circle(250, 210, 92, skin)
    if hat:
        c.ellipse(250, 128, 156, 30, line)
        c.ellipse(250, 128, 151, 25, hat)
        c.round_rect(168, 20, 332, 130, 34, line)
        c.round_rect(173, 25, 327, 125, 30, hat)
        c.rect(173, 100, 327, 116, trim)  # hat band
    else:
        c.ellipse(215, 140, 74, 40, hair)  # fringe
        c.ellipse(292, 132, 62, 34, hair)
    for ex in (213, 287):
        c.ellipse(ex, 222, 11, 14, line)
        c.circle(ex + 4, 217, 4, (255, 255, 255))
        c.ellipse(ex, 250, 16, 8, (236, 140, 130, 90))  # cheeks
    c.polygon([(234, 262), (266, 262), (262, 270), (238, 270)], (168, 84, 78))
    return c


def panel(w, h, rule_y):
    """A dark see-through panel in a gold frame, with a thin rule under its heading."""
    c = Canvas(w, h)
    inner = round_rect_spans(5, 5, w - 5, h - 5, 24)
    c.shape(difference(round_rect_spans(0, 0, w, h, 28), inner), (232, 200, 114, 230), 0, h)
    c.shape(inner, lambda y: mix((26, 22, 52), (10, 8, 24), y / h) + (200,), 5, h - 5)
    c.rect(40, rule_y, w - 40, rule_y + 2, (232, 200, 114, 90))
    return c


def button():
    c = Canvas(480, 96)
    c.round_rect(0, 0, 480, 96, 18, (84, 50, 22))
    c.round_rect(5, 5, 475, 91, 14, lambda y: mix((236, 180, 100), (186, 112, 50), y / 96))
    c.round_rect(14, 10, 466, 40, 12, (255, 240, 210, 40))  # sheen
    return c


def lantern_sheet(frames=4, fw=96, fh=144):
    """A hanging lantern whose flame flickers, one frame per column."""
    c = Canvas(fw * frames, fh)
    metal = (58, 44, 40)
    for i in range(frames):
        x = i * fw
        cx = x + fw / 2
        flicker = [1.0, 0.86, 1.08, 0.93][i % 4]
        lean = [0, -2, 1.5, -1][i % 4]
        c.glow(cx, 86, 8, 46, (255, 206, 110, int(120 * flicker)), 12)
        c.ring(cx, 12, 6, 10, metal)                             # hanging ring
        c.polygon([(cx - 26, 30), (cx + 26, 30), (cx + 16, 18), (cx - 16, 18)], metal)  # cap
        c.round_rect(cx - 24, 30, cx + 24, 124, 8, (255, 226, 150, 110))  # glass
        for bx in (cx - 27, cx + 23):                             # frame
            c.rect(bx, 30, bx + 4, 124, metal)
        c.ellipse(cx + lean, 86 - 14 * flicker, 10 * flicker, 26 * flicker, (255, 184, 70))
        c.ellipse(cx + lean * 0.5, 92 - 8 * flicker, 5 * flicker, 13 * flicker, (255, 246, 210))
        c.polygon([(cx - 28, 124), (cx + 28, 124), (cx + 20, 136), (cx - 20, 136)], metal)  # base
    return c


def cg_lantern():
    """The gallery picture the ending unlocks: the night village under the lantern, lit again."""
    c = bg_night()
    c.glow(560, 560, 40, 900, (255, 196, 110, 70), 32)
    for i in range(9):  # rays from the flame
        a = math.pi * (0.1 + 0.8 * i / 8)
        x, y = 560 + math.cos(a) * 1400, 560 - math.sin(a) * 1400
        c.polygon([(560, 560), (x - 60, y), (x + 60, y)], (255, 226, 150, 22))
    c.glow(560, 574, 0, 70, (255, 246, 210, 200), 12)
    return c


def scaled_down(src, factor):
    """The picture at 1/factor of its size, each pixel the mean of a factor x factor block."""
    w, h = src.width // factor, src.height // factor
    out = Canvas(w, h)
    n = factor * factor
    for y in range(h):
        rows = src.rows[y * factor:(y + 1) * factor]
        line = out.rows[y]
        for x in range(w):
            sums = [0, 0, 0, 0]
            for row in rows:
                block = row[x * factor * 4:(x + 1) * factor * 4]
                for ch in range(4):
                    sums[ch] += sum(block[ch::4])
            line[x * 4:x * 4 + 4] = bytes((v + n // 2) // n for v in sums)
    return out


def locked(w=384, h=216):
    c = Canvas(w, h, (20, 18, 40, 255))
    for i in range(0, w + h, 24):  # faint diagonal hatching
        c.polygon([(i, 0), (i + 8, 0), (i + 8 - h, h), (i - h, h)], (255, 255, 255, 10))
    metal = (200, 176, 110)
    c.ring(w / 2, h / 2 - 14, 20, 28, metal)
    c.round_rect(w / 2 - 40, h / 2 - 10, w / 2 + 40, h / 2 + 50, 8, metal)
    c.circle(w / 2, h / 2 + 16, 8, (20, 18, 40))
    return c


def slot_frame(w=440, h=260):
    c = Canvas(w, h)
    c.round_rect(0, 0, w, h, 14, (232, 200, 114, 230))
    c.round_rect(5, 5, w - 5, h - 5, 10, (14, 12, 32, 235))
    return c


def marker_sheet(frames=4, size=40):
    """A small down-pointing triangle that bobs, one frame per column."""
    c = Canvas(size * frames, size)
    for i in range(frames):
        dy = [0, 3, 5, 3][i % 4]
        x = i * size
        c.polygon([(x + 8, 10 + dy), (x + 32, 10 + dy), (x + 20, 28 + dy)], (232, 200, 114))
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "content", "demo", "Assets", "AssetBundleResources")
    pictures = [
        ("img/bg-title.png", bg_title(), False),
        ("img/bg-dusk.png", bg_dusk(), False),
        ("img/bg-forest.png", bg_forest(), False),
        ("img/bg-night.png", bg_night(), False),
        ("img/mara.png", figure((92, 54, 36), (240, 204, 172), (178, 64, 58), (232, 202, 124)), True),
        ("img/tobin.png", figure((62, 46, 32), (216, 172, 134), (58, 92, 142), (198, 208, 222),
                                 hat=(46, 56, 84)), True),
        ("img/panel.png", panel(1720, 320, 88), True),
        ("img/menu.png", panel(600, 740, 118), True),
        ("img/button.png", button(), True),
        ("sheet/lantern.png", lantern_sheet(), True),
        ("sheet/marker.png", marker_sheet(), True),
        ("img/slot.png", slot_frame(), True),
        ("img/cg-locked.png", locked(), False),
        ("img/dim.png", Canvas(16, 16, (0, 0, 0, 150)), True),
    ]
    cg = cg_lantern()
    pictures += [("img/cg-1.png", cg, False), ("img/cg-1-thumb.png", scaled_down(cg, 5), False)]
    for name, canvas, alpha in pictures:
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        canvas.save(path, alpha)


if __name__ == "__main__":
    main()
