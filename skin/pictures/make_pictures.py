#!/usr/bin/env python3
"""Draws the skin's pictures (window buttons, check mark, list arrow, setup gear, logo mark) as
antialiased PNG files. Plain Python: shapes are distance fields sampled 4 x 4 per pixel."""

import math
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
GLYPH = (0xC9, 0xD1, 0xD9)
WHITE = (0xFF, 0xFF, 0xFF)
ACCENT = (0x2E, 0xC4, 0xB6)
ACCENT2 = (0x3A, 0x8D, 0xFF)


def seg(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def box(px, py, x0, y0, x1, y1):
    """Distance to the outline of a rectangle."""
    qx = max(x0 - px, 0.0, px - x1)
    qy = max(y0 - py, 0.0, py - y1)
    outside = math.hypot(qx, qy)
    if outside > 0:
        return outside
    return min(px - x0, x1 - px, py - y0, y1 - py)


def render(w, h, coverage_fn, color_fn):
    rows = []
    n = 4
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            acc = 0.0
            for sy in range(n):
                for sx in range(n):
                    acc += coverage_fn(x + (sx + 0.5) / n, y + (sy + 0.5) / n)
            a = acc / (n * n)
            r, g, b = color_fn(x, y)
            row += bytes([r, g, b, int(round(max(0.0, min(1.0, a)) * 255))])
        rows.append(bytes(row))
    return rows


def write_png(name, w, h, rows):
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    raw = b"".join(rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    (HERE / name).write_bytes(png)


def stroke(dist, width):
    return lambda x, y: 1.0 if dist(x, y) <= width / 2 else 0.0


def solid(color):
    return lambda x, y: color


def main():
    s = 16
    write_png("win_min.png", s, s, render(s, s, stroke(lambda x, y: seg(x, y, 3.5, 8.5, 12.5, 8.5), 1.4), solid(GLYPH)))
    write_png("win_max.png", s, s, render(s, s, stroke(lambda x, y: abs(box(x, y, 3.5, 3.5, 12.5, 12.5)), 1.3), solid(GLYPH)))

    def restore(x, y):
        back = abs(box(x, y, 5.5, 2.5, 13.5, 10.5))
        front = abs(box(x, y, 2.5, 5.5, 10.5, 13.5))
        inside_front = 2.5 < x < 10.5 and 5.5 < y < 13.5
        return min(front, back if not inside_front else 99)

    write_png("win_restore.png", s, s, render(s, s, stroke(restore, 1.3), solid(GLYPH)))
    write_png("win_close.png", s, s, render(s, s, stroke(lambda x, y: min(seg(x, y, 3.5, 3.5, 12.5, 12.5), seg(x, y, 12.5, 3.5, 3.5, 12.5)), 1.5), solid(GLYPH)))

    def gear(x, y):
        cx, cy = 9.0, 9.0
        r = math.hypot(x - cx, y - cy)
        ang = math.atan2(y - cy, x - cx)
        tooth = math.cos(ang * 8) > 0.35
        outer = 7.6 if tooth else 5.9
        return 1.0 if 2.6 <= r <= outer else 0.0

    write_png("setup.png", 18, 18, render(18, 18, gear, solid(GLYPH)))
    write_png("check.png", 12, 12, render(12, 12, stroke(lambda x, y: min(seg(x, y, 2.5, 6.2, 5.0, 8.8), seg(x, y, 5.0, 8.8, 9.8, 3.2)), 1.8), solid(WHITE)))
    write_png("arrow_down.png", 10, 6, render(10, 6, stroke(lambda x, y: min(seg(x, y, 1.5, 1.2, 5.0, 4.6), seg(x, y, 5.0, 4.6, 8.5, 1.2)), 1.5), solid(GLYPH)))

    # Logo mark: a rounded square with five level bars under a response curve.
    L = 88

    def logo_cov(x, y):
        return 1.0 if box(x, y, 4, 4, L - 4, L - 4) >= 0 and rounded(x, y) else 0.0

    def rounded(x, y):
        rad = 18
        cx = min(max(x, 4 + rad), L - 4 - rad)
        cy = min(max(y, 4 + rad), L - 4 - rad)
        return math.hypot(x - cx, y - cy) <= rad

    heights = [26, 44, 34, 52, 30]

    def logo_color(x, y):
        t = (x + y) / (2 * L)
        base = tuple(int(ACCENT[i] * (1 - t) + ACCENT2[i] * t) for i in range(3))
        for i, hgt in enumerate(heights):
            x0 = 17 + i * 12
            if x0 <= x <= x0 + 7 and L - 16 - hgt <= y <= L - 16:
                return (0x10, 0x14, 0x1A)
        curve = L / 2 - 18 * math.sin((x - 12) / (L - 24) * math.pi * 1.5) - 8
        if abs(y - curve) < 1.8 and 12 < x < L - 12:
            return WHITE
        return base

    write_png("logo.png", L, L, render(L, L, logo_cov, logo_color))


if __name__ == "__main__":
    main()
