#!/usr/bin/env python3
"""Draws the demo story's pictures at the story's design size (1920x1080 backgrounds, figures 800 px
tall) from flat shapes, and writes them as palette PNGs into content/demo. Standard library only.

Usage: python3 scripts/make_demo_art.py [OUT_DIR]   (default: the demo's img/ folder)
"""
import math
import os
import struct
import sys
import zlib


class Canvas:
    """Rows of palette indices; shapes fill whole spans of a row at a time."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.palette = []
        index = self.colour(background)
        self.rows = [bytearray([index]) * width for _ in range(height)]

    def colour(self, rgba):
        rgba = tuple(rgba) + ((255,) if len(rgba) == 3 else ())
        if rgba not in self.palette:
            if len(self.palette) == 256:
                raise ValueError("more than 256 colours")
            self.palette.append(rgba)
        return self.palette.index(rgba)

    def span(self, y, x0, x1, index):
        if 0 <= y < self.height:
            x0, x1 = max(0, int(round(x0))), min(self.width, int(round(x1)))
            if x1 > x0:
                self.rows[y][x0:x1] = bytes([index]) * (x1 - x0)

    def gradient(self, y0, y1, top, bottom, steps=48):
        """Horizontal bands from colour `top` at y0 to `bottom` at y1."""
        for y in range(max(0, y0), min(self.height, y1)):
            t = int((y - y0) / max(1, y1 - y0) * steps) / steps
            c = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
            self.span(y, 0, self.width, self.colour(c))

    def rect(self, x0, y0, x1, y1, rgba):
        index = self.colour(rgba)
        for y in range(int(y0), int(y1)):
            self.span(y, x0, x1, index)

    def ellipse(self, cx, cy, rx, ry, rgba):
        index = self.colour(rgba)
        for y in range(int(cy - ry), int(cy + ry) + 1):
            d = 1 - ((y + 0.5 - cy) / ry) ** 2
            if d > 0:
                half = rx * math.sqrt(d)
                self.span(y, cx - half, cx + half, index)

    def circle(self, cx, cy, r, rgba):
        self.ellipse(cx, cy, r, r, rgba)

    def polygon(self, points, rgba):
        """Even-odd scanline fill."""
        index = self.colour(rgba)
        ys = [p[1] for p in points]
        edges = list(zip(points, points[1:] + points[:1]))
        for y in range(max(0, int(min(ys))), min(self.height, int(max(ys)) + 1)):
            yc = y + 0.5
            xs = sorted(x0 + (yc - y0) * (x1 - x0) / (y1 - y0)
                        for (x0, y0), (x1, y1) in edges if (y0 <= yc < y1) or (y1 <= yc < y0))
            for a, b in zip(xs[::2], xs[1::2]):
                self.span(y, a, b, index)

    def round_rect(self, x0, y0, x1, y1, r, rgba):
        index = self.colour(rgba)
        for y in range(int(y0), int(y1)):
            dy = max(y0 + r - (y + 0.5), (y + 0.5) - (y1 - r), 0)
            inset = r - math.sqrt(max(0, r * r - dy * dy)) if dy else 0
            self.span(y, x0 + inset, x1 - inset, index)

    def ridge(self, base, parts, rgba, step=8):
        """Ground below a skyline of summed sine waves: parts = [(amplitude, wavelength, phase)]."""
        top = [(x, base - sum(a * math.sin(x / w * 2 * math.pi + p) for a, w, p in parts))
               for x in range(0, self.width + step, step)]
        self.polygon(top + [(self.width, self.height), (0, self.height)], rgba)

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(row) for row in self.rows)
        plte = b"".join(bytes(c[:3]) for c in self.palette)
        alpha = bytes(c[3] for c in self.palette)

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 3, 0, 0, 0))
        data += chunk(b"PLTE", plte)
        if any(a != 255 for a in alpha):
            data += chunk(b"tRNS", alpha.rstrip(b"\xff") or b"\xff")
        data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(data)


W, H = 1920, 1080


def stars(c, count, seed, rgba, bottom):
    rnd = seed
    for _ in range(count):
        rnd = (rnd * 1103515245 + 12345) % 2**31
        x = rnd % W
        rnd = (rnd * 1103515245 + 12345) % 2**31
        y = rnd % bottom
        size = 2 + rnd % 3
        c.rect(x, y, x + size, y + size, rgba)


def tree(c, x, ground, height, rgba, trunk):
    c.rect(x - height * 0.04, ground - height * 0.25, x + height * 0.04, ground + 4, trunk)
    for i in range(3):
        w = height * (0.34 - i * 0.07)
        top = ground - height * (0.55 + i * 0.2)
        bottom = ground - height * (0.15 + i * 0.2)
        c.polygon([(x, top - height * 0.12), (x + w, bottom), (x - w, bottom)], rgba)


def house(c, x, ground, w, h, wall, roof, window):
    c.rect(x, ground - h, x + w, ground + 2, wall)
    c.polygon([(x - w * 0.12, ground - h), (x + w / 2, ground - h - w * 0.55), (x + w * 1.12, ground - h)], roof)
    if window:
        c.rect(x + w * 0.2, ground - h * 0.7, x + w * 0.42, ground - h * 0.4, window)
        c.rect(x + w * 0.58, ground - h * 0.7, x + w * 0.8, ground - h * 0.4, window)


def bg_title():
    c = Canvas(W, H)
    c.gradient(0, H, (14, 16, 44), (58, 40, 86))
    stars(c, 140, 7, (236, 232, 210), 620)
    c.circle(1500, 230, 110, (246, 236, 196))
    c.circle(1545, 205, 100, (30, 28, 64))  # crescent
    c.ridge(760, [(60, 900, 0.3), (25, 340, 1.2)], (36, 30, 70))
    c.ridge(860, [(45, 700, 2.0), (18, 260, 0.4)], (24, 20, 50))
    for x, h in [(140, 330), (300, 260), (1640, 300), (1800, 360)]:
        tree(c, x, 900, h, (16, 14, 36), (16, 14, 36))
    c.rect(0, 900, W, H, (16, 14, 36))
    return c


def bg_dusk():
    c = Canvas(W, H)
    c.gradient(0, 700, (40, 50, 110), (236, 140, 84))
    c.circle(960, 700, 150, (252, 206, 120))
    c.rect(0, 700, W, H, (80, 62, 84))
    c.ridge(690, [(40, 820, 0.9), (20, 300, 2.2)], (112, 74, 96))
    house(c, 260, 790, 220, 150, (52, 36, 58), (40, 26, 46), (250, 196, 110))
    house(c, 560, 800, 160, 110, (52, 36, 58), (40, 26, 46), (250, 196, 110))
    c.ridge(780, [(30, 640, 0.1), (12, 210, 1.7)], (76, 52, 78))
    c.ridge(900, [(14, 500, 0.5)], (54, 38, 60))
    c.polygon([(1120, H), (1250, 900), (1330, 900), (1700, H)], (140, 104, 92))  # the path
    return c


def bg_forest():
    c = Canvas(W, H)
    c.gradient(0, 760, (120, 176, 160), (214, 226, 170))
    c.ridge(600, [(50, 760, 0.2), (20, 280, 1.0)], (92, 140, 110))
    for i, x in enumerate(range(-40, W + 120, 190)):
        tree(c, x + (i % 3) * 30, 800, 380 + (i * 53) % 140, (60, 108, 80), (70, 56, 44))
    c.ridge(800, [(22, 600, 1.4), (10, 190, 0.2)], (70, 118, 72))
    for i, x in enumerate(range(60, W + 200, 420)):
        tree(c, x + (i % 2) * 90, 1000, 520 + (i * 37) % 120, (34, 70, 50), (52, 40, 32))
    c.rect(0, 1000, W, H, (40, 74, 46))
    return c


def bg_night():
    c = Canvas(W, H)
    c.gradient(0, 800, (8, 10, 30), (36, 44, 92))
    stars(c, 180, 21, (230, 230, 255), 640)
    c.circle(380, 210, 90, (240, 240, 220))
    c.ridge(760, [(70, 980, 1.1), (24, 310, 0.6)], (28, 32, 66))
    c.rect(0, 860, W, H, (14, 16, 38))
    for i, x in enumerate(range(900, W, 210)):
        house(c, x, 880, 150 + (i % 2) * 40, 120 + (i % 3) * 30, (20, 22, 48), (14, 14, 36), (255, 208, 120))
    c.circle(760, 820, 26, (255, 214, 130))  # the lantern, home again
    c.rect(754, 846, 766, 1000, (20, 22, 48))
    return c


def figure(hair, skin, coat, trim, hat=None):
    c = Canvas(500, 800)
    c.polygon([(120, 800), (170, 330), (330, 330), (380, 800)], coat)   # body
    c.polygon([(150, 800), (190, 470), (310, 470), (350, 800)], trim)   # front
    c.round_rect(105, 330, 155, 640, 24, coat)                            # arms
    c.round_rect(345, 330, 395, 640, 24, coat)
    c.circle(130, 650, 28, skin)
    c.circle(370, 650, 28, skin)
    c.rect(225, 270, 275, 340, skin)                                      # neck
    if hat:
        c.circle(250, 190, 110, hair)
        c.circle(250, 205, 92, skin)
        c.ellipse(250, 120, 150, 26, hat)
        c.round_rect(170, 20, 330, 125, 30, hat)
    else:
        c.ellipse(250, 200, 118, 130, hair)                              # hair behind
        c.polygon([(134, 200), (366, 200), (372, 350), (128, 350)], hair)
        c.circle(250, 205, 92, skin)
        c.ellipse(250, 132, 100, 44, hair)                               # fringe
    c.circle(215, 215, 9, (40, 30, 30))
    c.circle(285, 215, 9, (40, 30, 30))
    c.round_rect(228, 255, 272, 263, 4, (170, 90, 80))
    return c


def panel():
    c = Canvas(1720, 320)
    c.round_rect(0, 0, 1720, 320, 28, (232, 200, 114, 220))
    c.round_rect(6, 6, 1714, 314, 24, (12, 10, 28, 190))
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "content", "demo", "Assets", "AssetBundleResources", "img")
    pictures = {
        "bg-title.png": bg_title(),
        "bg-dusk.png": bg_dusk(),
        "bg-forest.png": bg_forest(),
        "bg-night.png": bg_night(),
        "mara.png": figure((84, 50, 34), (238, 200, 168), (176, 64, 58), (230, 200, 120)),
        "tobin.png": figure((60, 44, 30), (214, 170, 132), (58, 92, 140), (196, 206, 220), hat=(44, 54, 80)),
        "panel.png": panel(),
    }
    for name, canvas in pictures.items():
        canvas.save(os.path.join(out, name))


if __name__ == "__main__":
    main()
