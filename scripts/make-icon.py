#!/usr/bin/env python3
"""Draws the desktop icon, packaging/tarnwick.png: a freshly sprayed car on a dark tile.

Python's standard library only, so anyone can draw it again: `scripts/make-icon.py [SIZE]`.
The picture is committed; the build never runs this.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = int(sys.argv[1]) if len(sys.argv) > 1 else 256
SAMPLES = 3  # per side of a pixel, for smooth edges

BACKGROUND = (0.11, 0.14, 0.25)
PAINT_FRONT = (0.95, 0.20, 0.25)
PAINT_BACK = (1.00, 0.62, 0.12)
GLASS = (0.70, 0.86, 0.97)
TYRE = (0.08, 0.08, 0.10)
HUB = (0.78, 0.80, 0.84)
STRIPE = (1.0, 1.0, 1.0)


def rounded_box(x, y, left, top, right, bottom, radius):
    """Whether (x, y) lies in the box with rounded corners (all in units of the icon)."""
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 and left <= x <= right and top <= y <= bottom


def cabin(x, y):
    """The greenhouse: a trapezoid leaning in towards the roof."""
    top, bottom = 0.30, 0.50
    if not top <= y <= bottom:
        return False
    t = (y - top) / (bottom - top)
    left = 0.36 - 0.12 * t
    right = 0.62 + 0.14 * t
    return left <= x <= right


def window(x, y):
    top, bottom = 0.34, 0.49
    if not top <= y <= bottom:
        return False
    t = (y - top) / (bottom - top)
    return (0.385 - 0.10 * t <= x <= 0.48) or (0.50 <= x <= 0.60 + 0.12 * t)


def colour_at(x, y):
    """The colour of one point of the icon, x and y from 0 to 1, y downwards."""
    if not rounded_box(x, y, 0.02, 0.02, 0.98, 0.98, 0.18):
        return None
    for cx in (0.29, 0.73):
        d = math.hypot(x - cx, y - 0.66)
        if d <= 0.045:
            return HUB
        if d <= 0.095:
            return TYRE
    body = rounded_box(x, y, 0.10, 0.46, 0.92, 0.66, 0.07)
    if body or cabin(x, y):
        if window(x, y):
            return GLASS
        if body and 0.53 <= y <= 0.56 and 0.14 <= x <= 0.88:
            return STRIPE
        t = min(max((x - 0.1) / 0.82, 0.0), 1.0)
        return tuple(b + (f - b) * t for f, b in zip(PAINT_FRONT, PAINT_BACK))
    # A soft shadow under the car.
    if ((x - 0.51) / 0.42) ** 2 + ((y - 0.755) / 0.035) ** 2 <= 1:
        return tuple(c * 0.6 for c in BACKGROUND)
    return BACKGROUND


def pixel(px, py):
    total = [0.0, 0.0, 0.0, 0.0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / SIZE
            y = (py + (sy + 0.5) / SAMPLES) / SIZE
            colour = colour_at(x, y)
            if colour is None:
                continue
            for i in range(3):
                total[i] += colour[i]
            total[3] += 1.0
    if total[3] == 0:
        return bytes(4)
    alpha = total[3] / SAMPLES ** 2
    rgb = [round(255 * c / total[3]) for c in total[:3]]
    return bytes(rgb + [round(255 * alpha)])


def png(width, height, rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    rows = [b"".join(pixel(x, y) for x in range(SIZE)) for y in range(SIZE)]
    out = Path(__file__).resolve().parent.parent / "packaging" / "tarnwick.png"
    out.write_bytes(png(SIZE, SIZE, rows))
    print(out)


if __name__ == "__main__":
    main()
