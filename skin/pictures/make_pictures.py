#!/usr/bin/env python3
"""Draws the skin's pictures (window buttons, check mark, list arrow, setup gear, logo mark) as
antialiased PNG files, and the desktop icon (SVG and PNG sizes) in packaging/icons. Plain
Python: shapes are distance fields sampled 4 x 4 per pixel."""

import math
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
GLYPH = (0xC9, 0xD1, 0xD9)
GLYPH_DISABLED = (0x5B, 0x65, 0x72)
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
    (HERE / name).parent.mkdir(parents=True, exist_ok=True)
    (HERE / name).write_bytes(png)


def stroke(dist, width):
    return lambda x, y: 1.0 if dist(x, y) <= width / 2 else 0.0


def solid(color):
    return lambda x, y: color


# Logo mark: a rounded square with five level bars under a response curve, drawn in a 88 x 88
# design space (the skin's logo.png) and scaled for the desktop icons.
LOGO = 88
LOGO_MARGIN = 4
LOGO_RADIUS = 18
LOGO_BARS = [26, 44, 34, 52, 30]  # heights; bar i spans x 17 + 12 i .. +7, bottom at 72
LOGO_BAR = (0x10, 0x14, 0x1A)
LOGO_CURVE_WIDTH = 3.6
ICON_SIZES = [16, 32, 48, 64, 128, 256]


def logo_curve_y(x):
    return LOGO / 2 - 18 * math.sin((x - 12) / (LOGO - 24) * math.pi * 1.5) - 8


def logo_rounded(x, y):
    lo, hi = LOGO_MARGIN + LOGO_RADIUS, LOGO - LOGO_MARGIN - LOGO_RADIUS
    cx = min(max(x, lo), hi)
    cy = min(max(y, lo), hi)
    return math.hypot(x - cx, y - cy) <= LOGO_RADIUS


def logo_cov(x, y):
    inside = box(x, y, LOGO_MARGIN, LOGO_MARGIN, LOGO - LOGO_MARGIN, LOGO - LOGO_MARGIN) >= 0
    return 1.0 if inside and logo_rounded(x, y) else 0.0


def logo_color(x, y):
    t = (x + y) / (2 * LOGO)
    base = tuple(int(ACCENT[i] * (1 - t) + ACCENT2[i] * t) for i in range(3))
    for i, hgt in enumerate(LOGO_BARS):
        x0 = 17 + i * 12
        if x0 <= x <= x0 + 7 and LOGO - 16 - hgt <= y <= LOGO - 16:
            return LOGO_BAR
    if abs(y - logo_curve_y(x)) < LOGO_CURVE_WIDTH / 2 and 12 < x < LOGO - 12:
        return WHITE
    return base


def write_logo(path, size):
    """The logo at size x size pixels (design space scaled)."""
    k = LOGO / size
    rows = render(size, size, lambda x, y: logo_cov(x * k, y * k), lambda x, y: logo_color(x * k, y * k))
    write_png(path, size, size, rows)


def write_logo_svg(path):
    """The same logo as a scalable picture."""
    hexc = lambda c: "#%02X%02X%02X" % c
    m, side = LOGO_MARGIN, LOGO - 2 * LOGO_MARGIN
    bars = "".join(
        f'  <rect x="{17 + i * 12}" y="{LOGO - 16 - h}" width="7" height="{h}" fill="{hexc(LOGO_BAR)}"/>\n'
        for i, h in enumerate(LOGO_BARS))
    pts = " ".join(f"{x / 2:.1f},{logo_curve_y(x / 2):.2f}" for x in range(24, 2 * (LOGO - 12) + 1))
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{LOGO}" height="{LOGO}" viewBox="0 0 {LOGO} {LOGO}">\n'
           f'  <defs><linearGradient id="g" x1="0" y1="0" x2="{LOGO}" y2="{LOGO}" gradientUnits="userSpaceOnUse">'
           f'<stop offset="0" stop-color="{hexc(ACCENT)}"/><stop offset="1" stop-color="{hexc(ACCENT2)}"/>'
           f'</linearGradient></defs>\n'
           f'  <rect x="{m}" y="{m}" width="{side}" height="{side}" rx="{LOGO_RADIUS}" fill="url(#g)"/>\n'
           f'{bars}'
           f'  <polyline points="{pts}" fill="none" stroke="{hexc(WHITE)}" stroke-width="{LOGO_CURVE_WIDTH}"/>\n'
           f'</svg>\n')
    (HERE / path).parent.mkdir(parents=True, exist_ok=True)
    (HERE / path).write_text(svg)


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
    def check(x, y):
        return min(seg(x, y, 2.5, 6.2, 5.0, 8.8), seg(x, y, 5.0, 8.8, 9.8, 3.2))

    write_png("check.png", 12, 12, render(12, 12, stroke(check, 1.8), solid(WHITE)))
    write_png("check_disabled.png", 12, 12, render(12, 12, stroke(check, 1.8), solid(GLYPH_DISABLED)))
    def arrow_down(x, y):
        return min(seg(x, y, 1.5, 1.2, 5.0, 4.6), seg(x, y, 5.0, 4.6, 8.5, 1.2))

    write_png("arrow_down.png", 10, 6, render(10, 6, stroke(arrow_down, 1.5), solid(GLYPH)))
    write_png("arrow_down_disabled.png", 10, 6, render(10, 6, stroke(arrow_down, 1.5), solid(GLYPH_DISABLED)))

    write_logo("logo.png", LOGO)

    # The desktop icon: the same logo, scalable and at the usual theme sizes.
    icons = Path("../../packaging/icons/hicolor")
    write_logo_svg(icons / "scalable/apps/org.korvel.Console.svg")
    for size in ICON_SIZES:
        write_logo(icons / f"{size}x{size}/apps/org.korvel.Console.png", size)


if __name__ == "__main__":
    main()
