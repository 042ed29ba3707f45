#!/usr/bin/env python3
"""Draws the program's two icons, each one 32x32 image with 256 colours (8 bits per pixel).

Zanto.ico      the class icon: a gold euro coin with a blue euro sign and a darker rim
ZantoTray.ico  the notification-area icon: the same coin drawn bolder, so that it still reads
               when the tray scales it down to 16x16

Run from anywhere: python3 resources/draw_icons.py   (writes beside this script)
"""
import math
import os
import struct

SIZE = 32
SAMPLES = 4  # supersampling per axis, for smooth edges before quantising to the palette

GOLD = (247, 196, 36)
RIM = (176, 120, 8)
BLUE = (0, 51, 153)


def palette():
    """A 6x6x6 colour cube and 40 greys: 256 entries, index 0 black."""
    cube = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
    greys = [(v, v, v) for v in (round(i * 255 / 41) for i in range(1, 41))]
    return cube + greys


def in_euro_sign(x, y, stroke, gap):
    """The euro sign: an open ring and two bars, centred on the coin."""
    cx, cy = 16.5, 16.0
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    angle = math.degrees(math.atan2(-dy, dx))
    outer = 9.5
    ring = outer - stroke <= r <= outer and not -40 <= angle <= 40
    bar_left, bar_right = cx - 12.0, cx + 3.5
    bar_half = stroke / 3.0
    bars = bar_left <= x <= bar_right and any(abs(y - (cy + off)) <= bar_half for off in (-gap, gap))
    return ring or bars


def colour_at(x, y, stroke, gap, rim_width):
    """The colour of one sample point, or None outside the coin."""
    r = math.hypot(x - 16.0, y - 16.0)
    if r > 15.5:
        return None
    if in_euro_sign(x, y, stroke, gap):
        return BLUE
    return RIM if r > 15.5 - rim_width else GOLD


def nearest(colour, pal):
    return min(range(len(pal)), key=lambda i: sum((a - b) ** 2 for a, b in zip(colour, pal[i])))


def draw(stroke, gap, rim_width, pal):
    """Rows top to bottom of (palette index, transparent)."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            hits = []
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES, stroke, gap, rim_width)
                    if c is not None:
                        hits.append(c)
            if len(hits) * 2 < SAMPLES * SAMPLES:
                row.append((0, True))
                continue
            mean = tuple(sum(c[i] for c in hits) / len(hits) for i in range(3))
            row.append((nearest(mean, pal), False))
        rows.append(row)
    return rows


def ico(rows, pal):
    """One-image .ico file: directory, BITMAPINFOHEADER, palette, pixels and AND mask bottom-up."""
    pixels = b"".join(bytes(i for i, _ in row) for row in reversed(rows))
    mask = b""
    for row in reversed(rows):
        bits = 0
        for _, transparent in row:
            bits = (bits << 1) | transparent
        mask += struct.pack(">I", bits)
    colours = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in pal)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 8, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + colours + pixels + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 22)
    return directory + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    pal = palette()
    for name, stroke, gap, rim_width in (("Zanto.ico", 3.2, 2.6, 2.0), ("ZantoTray.ico", 4.4, 3.6, 2.5)):
        with open(os.path.join(here, name), "wb") as f:
            f.write(ico(draw(stroke, gap, rim_width, pal), pal))


if __name__ == "__main__":
    main()
