#!/usr/bin/env python3
"""Draws the UI sprites of the bundled campaign into content/sprites/<Name>.png.

Flat shapes with soft edges (rounded rects, rings, a padlock, a tick), gradients
for the backgrounds: enough to read the screens clearly. Pure Python (zlib),
so it runs wherever the content tools run: python3 content/tools/gen_sprites.py"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "sprites")


def write_png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def rounded_box(px, py, cx, cy, hw, hh, r):
    """Signed distance from a point to a rounded box (negative inside)."""
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def cover(d):
    """Coverage of a pixel at signed distance d (one pixel of soft edge)."""
    return max(0.0, min(1.0, 0.5 - d))


def blend(dst, src, a):
    return [dst[i] * (1 - a) + src[i] * a for i in range(3)] + [dst[3] + (255 - dst[3]) * a]


def mix(c0, c1, t):
    return [c0[i] + (c1[i] - c0[i]) * t for i in range(len(c0))]


def sprite(name, w, h, shade):
    """shade(x, y) -> [r, g, b, a] per pixel, 0..255 floats."""
    px = []
    for y in range(h):
        for x in range(w):
            c = shade(x + 0.5, y + 0.5)
            px += [int(max(0, min(255, round(v)))) for v in c]
    write_png(os.path.join(OUT, name + ".png"), w, h, px)


def panel_like(w, h, radius, top, bottom, border, border_width=3, alpha=255):
    def shade(x, y):
        d = rounded_box(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, radius)
        a = cover(d)
        if a <= 0:
            return [0, 0, 0, 0]
        body = mix(top, bottom, y / h) + [alpha]
        edge = cover(d + border_width)  # 1 inside the border band, 0 on it
        c = mix(border + [255], body, edge)
        return c[:3] + [c[3] * a]
    return shade


def background(top, bottom, blobs):
    def shade(x, y):
        c = mix(top, bottom, y / 270) + [255]
        for (bx, by, br, col) in blobs:
            a = cover(math.hypot(x - bx, y - by) - br) * col[3] / 255
            c = blend(c, col, a)
        return c
    return shade


def ring(w, inner, outer, colour):
    def shade(x, y):
        r = math.hypot(x - w / 2, y - w / 2)
        a = cover(r - outer) * cover(inner - r)
        fill = cover(r - inner) * 0.25
        return colour[:3] + [255 * max(a, fill) * colour[3] / 255]
    return shade


def padlock(w, h):
    base = panel_like(w, h, 28, [110, 116, 128], [80, 86, 98], [150, 156, 170])

    def shade(x, y):
        c = base(x, y)
        cx, cy = w / 2, h * 0.58
        body = rounded_box(x, y, cx, cy, 46, 36, 8)
        shackle = abs(math.hypot(x - cx, y - (cy - 36)) - 28) - 7
        if y > cy - 36:
            shackle = 99
        d = min(body, shackle)
        return blend(c, [230, 232, 236], cover(d))
    return shade


def tick(w):
    def shade(x, y):
        # Two strokes of a tick mark.
        def seg(ax, ay, bx, by):
            vx, vy = bx - ax, by - ay
            t = max(0, min(1, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            return math.hypot(x - ax - vx * t, y - ay - vy * t)
        d = min(seg(w * 0.22, w * 0.52, w * 0.42, w * 0.72), seg(w * 0.42, w * 0.72, w * 0.78, w * 0.28)) - w * 0.07
        return [70, 220, 120, 255 * cover(d)]
    return shade


def minimap(w):
    def shade(x, y):
        d = rounded_box(x, y, w / 2, w / 2, w / 2 - 1, w / 2 - 1, 36)
        a = cover(d)
        c = [34, 62, 48, 230]
        if (int(x) % 32 < 2) or (int(y) % 32 < 2):
            c = [60, 100, 76, 230]
        c = blend(c, [240, 240, 240], cover(abs(d + 4) - 2))
        c = blend(c, [255, 210, 60], cover(math.hypot(x - w / 2, y - w / 2) - 9))
        return c[:3] + [c[3] * a]
    return shade


LEVEL_COLOURS = [(255, 138, 36), (86, 190, 90), (70, 140, 230), (220, 70, 70),
                 (160, 110, 60), (130, 90, 200), (236, 80, 170), (40, 170, 190)]


def main():
    os.makedirs(OUT, exist_ok=True)
    sprite("Button", 256, 96, panel_like(256, 96, 30, [255, 160, 50], [232, 96, 28], [255, 214, 150]))
    sprite("Panel", 256, 256, panel_like(256, 256, 32, [32, 44, 70], [22, 30, 50], [120, 150, 200], 4, 235))
    sprite("ListRow", 256, 48, panel_like(256, 48, 10, [44, 58, 88], [36, 48, 74], [70, 90, 130], 2, 240))
    sprite("Bar", 256, 32, panel_like(256, 32, 14, [120, 230, 120], [40, 170, 70], [200, 255, 200], 2))
    sprite("Pad", 220, 220, panel_like(220, 220, 40, [255, 255, 255], [210, 214, 224], [255, 255, 255], 6))
    sprite("ToggleBack", 80, 80, panel_like(80, 80, 16, [240, 240, 244], [200, 204, 214], [255, 255, 255], 3))
    sprite("ToggleMark", 80, 80, tick(80))
    sprite("Joystick", 256, 256, ring(256, 100, 124, [255, 255, 255, 170]))
    sprite("Minimap", 256, 256, minimap(256))
    sprite("Locked", 280, 240, padlock(280, 240))
    for i, (r, g, b) in enumerate(LEVEL_COLOURS, 1):
        top = [min(255, r + 40), min(255, g + 40), min(255, b + 40)]
        sprite(f"Level{i}Icon", 280, 240, panel_like(280, 240, 28, top, [r * 0.7, g * 0.7, b * 0.7], [255, 255, 255]))
    sprite("MenuBackground", 480, 270, background([40, 110, 190], [250, 170, 90],
                                                  [(90, 220, 140, [255, 220, 120, 90]),
                                                   (400, 60, 90, [255, 255, 255, 40])]))
    sprite("SelectBackground", 480, 270, background([30, 60, 110], [60, 150, 170],
                                                    [(420, 230, 120, [120, 220, 200, 60])]))
    sprite("LoadingBackground", 480, 270, background([20, 24, 40], [50, 60, 100], []))


if __name__ == "__main__":
    main()
