#!/usr/bin/env python3
"""Draws the store front's pictures: the bottom bar's five tab icons (off: outlined, on: filled), the
default avatar, the platform icons, the page dot, the picture placeholder for covers and screenshots,
and the rounded background of buttons and fields (drawn sliced). Icons, dot and background are white
on transparent: the scene's colours tint them. Drawn at twice the size the scene shows most of them,
with the demo art's shapes (make_demo_art.py). Standard library only; the output is the same on every
run.

Usage: python3 scripts/make_store_art.py [OUT_DIR]   (default: content/Resources/Store)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_demo_art import (Canvas, difference, ellipse_spans, mix, polygon_spans,  # noqa: E402
                           round_rect_spans)

WHITE = (255, 255, 255)
ICON = 144  # tab icons: 72 units in the scene
LINE = 11   # outline width of the off icons


def outline(c, outer, inner, y0, y1):
    c.shape(difference(outer, inner), WHITE, y0, y1)


def house(filled):
    c = Canvas(ICON, ICON)
    roof = [(72, 14), (134, 70), (118, 70), (118, 128), (26, 128), (26, 70), (10, 70)]
    inset = [(72, 14 + LINE * 1.5), (118 - LINE * 0.8, 70 - LINE * 0.3), (118 - LINE, 70),
             (118 - LINE, 128 - LINE), (26 + LINE, 128 - LINE), (26 + LINE, 70), (26 + LINE * 0.8, 70 - LINE * 0.3)]
    door = round_rect_spans(58, 86, 86, 129, 6)
    if filled:
        c.shape(difference(polygon_spans(roof), door), WHITE, 14, 129)
    else:
        outline(c, polygon_spans(roof), polygon_spans(inset), 14, 129)
        c.round_rect(58, 86, 86, 128, 6, WHITE)
    return c


def search(filled):
    c = Canvas(ICON, ICON)
    if filled:
        c.circle(60, 60, 44, WHITE)
        c.shape(difference(ellipse_spans(60, 60, 44, 44), ellipse_spans(60, 60, 30, 30)), WHITE, 16, 105)
    else:
        outline(c, ellipse_spans(60, 60, 44, 44), ellipse_spans(60, 60, 44 - LINE, 44 - LINE), 16, 105)
    w = 12 if filled else 9  # the handle's half width
    c.polygon([(88 - w, 88 + w), (88 + w, 88 - w), (132 + w * 0.3, 122 - w * 0.3), (122 - w * 0.3, 132 + w * 0.3)],
              WHITE)
    return c


def cart(filled):
    c = Canvas(ICON, ICON)
    c.polygon([(8, 18), (34, 18), (40, 30), (30, 30), (26, 26), (8, 26)], WHITE)  # handle
    basket = [(30, 34), (136, 34), (118, 96), (46, 96)]
    if filled:
        c.polygon(basket, WHITE)
    else:
        inner = [(30 + LINE * 1.4, 34 + LINE), (136 - LINE * 1.4, 34 + LINE), (118 - LINE * 0.6, 96 - LINE),
                 (46 + LINE * 0.6, 96 - LINE)]
        outline(c, polygon_spans(basket), polygon_spans(inner), 34, 97)
    for x in (56, 108):
        if filled:
            c.circle(x, 118, 13, WHITE)
        else:
            outline(c, ellipse_spans(x, 118, 13, 13), ellipse_spans(x, 118, 5, 5), 104, 132)
    return c


def news(filled):
    c = Canvas(ICON, ICON)
    page = round_rect_spans(20, 14, 124, 130, 14)
    lines = [(38, 34, 106, 56)] + [(38, y, 106, y + 9) for y in (70, 88, 106)]
    if filled:
        spans = page
        for x0, y0, x1, y1 in lines:
            spans = difference(spans, round_rect_spans(x0, y0, x1, y1, 3))
        c.shape(spans, WHITE, 14, 130)
    else:
        outline(c, page, round_rect_spans(20 + LINE, 14 + LINE, 124 - LINE, 130 - LINE, 6), 14, 130)
        c.round_rect(38, 36, 106, 54, 3, WHITE)
        for x0, y0, x1, y1 in lines[1:]:
            c.round_rect(x0, y0, x1, y1 - 2, 3, WHITE)
    return c


def person(filled, size=ICON):
    c = Canvas(size, size)
    k = size / ICON
    head = ellipse_spans(72 * k, 46 * k, 30 * k, 30 * k)
    body = round_rect_spans(18 * k, 88 * k, 126 * k, 176 * k, 46 * k)  # cut off below the icon
    if filled:
        c.shape(head, WHITE, 16 * k, 77 * k)
        c.shape(body, WHITE, 88 * k, 132 * k)
    else:
        outline(c, head, ellipse_spans(72 * k, 46 * k, (30 - LINE) * k, (30 - LINE) * k), 16 * k, 77 * k)
        inner = round_rect_spans((18 + LINE) * k, (88 + LINE) * k, (126 - LINE) * k, 176 * k, (46 - LINE) * k)
        outline(c, body, inner, 88 * k, 130 * k)
        c.rect(18 * k, (130 - LINE) * k, 126 * k, 130 * k, WHITE)
    return c


def avatar():
    """A head and shoulders in a round frame, for a user without a picture of their own."""
    n = 256
    c = Canvas(n, n)
    c.shape(ellipse_spans(128, 128, 128, 128), lambda y: mix((96, 112, 150), (58, 66, 100), y / n) + (255,), 0, n)
    figure = Canvas(n, n)
    figure.circle(128, 100, 46, (214, 222, 240))
    figure.round_rect(46, 164, 210, 300, 76, (214, 222, 240))
    for y in range(n):  # the figure inside the frame only
        for x in range(n):
            if (x + 0.5 - 128) ** 2 + (y + 0.5 - 128) ** 2 > 126 ** 2:
                figure.rows[y][x * 4 + 3] = 0
    for y in range(n):
        row, src = c.rows[y], figure.rows[y]
        for x in range(n):
            a = src[x * 4 + 3]
            if a:
                for i in range(3):
                    row[x * 4 + i] = (src[x * 4 + i] * a + row[x * 4 + i] * (255 - a) + 127) // 255
    return c


def platform_web():
    c = Canvas(80, 80)
    c.shape(difference(ellipse_spans(40, 40, 34, 34), ellipse_spans(40, 40, 28, 28)), WHITE, 6, 75)
    c.shape(difference(ellipse_spans(40, 40, 14, 34), ellipse_spans(40, 40, 9, 29)), WHITE, 6, 75)
    c.rect(6, 37, 74, 43, WHITE)
    c.rect(12, 22, 68, 26, WHITE)
    c.rect(12, 54, 68, 58, WHITE)
    return c


def platform_phone():
    c = Canvas(80, 80)
    c.shape(difference(round_rect_spans(20, 4, 60, 76, 9), round_rect_spans(25, 12, 55, 64, 3)), WHITE, 4, 76)
    return c


def platform_tablet():
    c = Canvas(80, 80)
    c.shape(difference(round_rect_spans(8, 10, 72, 70, 8), round_rect_spans(14, 16, 66, 60, 3)), WHITE, 10, 70)
    return c


def platform_desktop():
    c = Canvas(80, 80)
    c.shape(difference(round_rect_spans(4, 10, 76, 58, 5), round_rect_spans(10, 16, 70, 52, 2)), WHITE, 10, 58)
    c.polygon([(34, 58), (46, 58), (50, 68), (30, 68)], WHITE)
    c.round_rect(22, 67, 58, 73, 3, WHITE)
    return c


def dot():
    c = Canvas(64, 64)
    c.circle(32, 32, 30, WHITE)
    return c


def picture():
    """Shown where a cover or screenshot is missing: a framed landscape on a dark ground, small
    enough in the middle to survive a crop to any of the scene's picture boxes."""
    w, h = 640, 360
    c = Canvas(w, h)
    c.gradient(0, h, [(0, (46, 52, 72)), (1, (28, 31, 44))])
    ink = (120, 132, 170)
    x0, y0, x1, y1 = 250, 122, 390, 238
    c.shape(difference(round_rect_spans(x0, y0, x1, y1, 12), round_rect_spans(x0 + 8, y0 + 8, x1 - 8, y1 - 8, 5)),
            ink, y0, y1)
    c.circle(356, 156, 12, ink)
    c.polygon([(x0 + 8, 222), (292, 168), (318, 198), (336, 182), (x1 - 8, 222), (x1 - 8, 230), (x0 + 8, 230)], ink)
    return c


def background():
    """Buttons and fields: a rounded rectangle, lighter at the top, drawn sliced (border 32)."""
    c = Canvas(96, 96)
    c.round_rect(0, 0, 96, 96, 28, lambda y: mix((255, 255, 255), (222, 222, 222), y / 96) + (255,))
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "content", "Resources", "Store")
    pictures = [("avatar.png", avatar()), ("dot.png", dot()), ("picture.png", picture()),
                ("background.png", background()), ("platform_web.png", platform_web()),
                ("platform_android.png", platform_phone()), ("platform_ios.png", platform_tablet()),
                ("platform_windows.png", platform_desktop())]
    for name, draw in (("home", house), ("search", search), ("cart", cart), ("news", news), ("profile", person)):
        pictures += [(f"tab_{name}_off.png", draw(False)), (f"tab_{name}_on.png", draw(True))]
    os.makedirs(out, exist_ok=True)
    for name, canvas in pictures:
        canvas.save(os.path.join(out, name), True)


if __name__ == "__main__":
    main()
