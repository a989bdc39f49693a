"""Pictures as PNG (zlib only): paint masks, premium textures with grain, and the sticker
pictures drawn from the sticker's own outline, so the cut follows the picture."""

import math
import random
import struct
import zlib


def png(width, height, rgba_rows):
    """rgba_rows: rows from the top, each a bytes-like of width * 4 values."""
    raw = b"".join(b"\0" + bytes(row) for row in rgba_rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def grey_rows(values, size):
    """A square of values 0..1 (row-major from the top) as opaque grey rows."""
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            g = max(0, min(255, int(values[y * size + x] * 255 + 0.5)))
            row += bytes((g, g, g, 255))
        rows.append(row)
    return rows


def value_noise(size, cells, seed):
    """Smooth noise that tiles: a grid of random values blended with a smooth step."""
    rng = random.Random(seed)
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]
    out = []
    for y in range(size):
        fy = y * cells / size
        y0, ty = int(fy), fy - int(fy)
        ty = ty * ty * (3 - 2 * ty)
        for x in range(size):
            fx = x * cells / size
            x0, tx = int(fx), fx - int(fx)
            tx = tx * tx * (3 - 2 * tx)
            a = grid[y0 % cells][x0 % cells]
            b = grid[y0 % cells][(x0 + 1) % cells]
            c = grid[(y0 + 1) % cells][x0 % cells]
            d = grid[(y0 + 1) % cells][(x0 + 1) % cells]
            out.append((a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty)
    return out


def octaves(size, seed, layers=((4, 0.6), (8, 0.3), (16, 0.1))):
    total = [0.0] * (size * size)
    for i, (cells, weight) in enumerate(layers):
        for j, v in enumerate(value_noise(size, cells, seed + i)):
            total[j] += v * weight
    return total


def mask_camo(size=128):
    noise = octaves(size, 11)
    return grey_rows([0.0 if v < 0.42 else 0.5 if v < 0.56 else 1.0 for v in noise], size)


def mask_tiger(size=128):
    noise = octaves(size, 23, ((4, 1.0),))
    values = []
    for y in range(size):
        for x in range(size):
            w = math.sin(2 * math.pi * (x / size * 3 + noise[y * size + x] * 0.8))
            values.append(1.0 if w > 0.35 else 0.0)
    return grey_rows(values, size)


def mask_dots(size=128, cells=8):
    values = []
    for y in range(size):
        for x in range(size):
            cx = (x % (size // cells)) / (size // cells) - 0.5
            cy = (y % (size // cells)) / (size // cells) - 0.5
            values.append(1.0 if cx * cx + cy * cy < 0.09 else 0.0)
    return grey_rows(values, size)


def premium_carbon(size=128):
    """A woven carbon look: alternating diagonal ribs with fine grain."""
    grain = octaves(size, 31, ((32, 1.0),))
    values = []
    for y in range(size):
        for x in range(size):
            cell = ((x // 8) + (y // 8)) % 2
            t = (x % 8) / 8 if cell else (y % 8) / 8
            rib = 0.5 + 0.5 * math.sin(math.pi * t)
            values.append(0.15 + 0.55 * rib + 0.15 * grain[y * size + x])
    return grey_rows(values, size)


def premium_marble(size=128):
    noise = octaves(size, 41)
    values = []
    for y in range(size):
        for x in range(size):
            v = math.sin(2 * math.pi * (x + y) / size * 2 + noise[y * size + x] * 6)
            values.append(0.55 + 0.45 * abs(v) ** 0.4)
    return grey_rows(values, size)


def premium_glitter(size=128):
    rng = random.Random(53)
    base = octaves(size, 57, ((16, 1.0),))
    values = [0.45 + 0.2 * b for b in base]
    for _ in range(size * size // 24):
        values[rng.randrange(size * size)] = 1.0
    return grey_rows(values, size)


# --- stickers ------------------------------------------------------------------------------

ASPECT = 3.5  # a sticker area is about 3.5 times as wide as it is high on every car


def densify(points, step=0.3):
    """The closed contour with extra points so no two neighbours (in sticker-area units) are
    further apart than the step, in the same order."""
    out = []
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        n = max(1, math.ceil(math.hypot(x1 - x0, y1 - y0) / step))
        for i in range(n):
            out.append((x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n))
    return out


def to_uv(points):
    return [[round(x / ASPECT, 4), round(y, 4)] for x, y in points]


def star():
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        r = 0.42 if i % 2 == 0 else 0.17
        pts.append((1.75 + r * math.cos(a) * 1.1, 0.53 + r * math.sin(a)))
    return pts


def flame():
    return [(3.2, 0.5), (3.05, 0.74), (2.7, 0.86), (2.2, 0.82), (0.8, 0.86), (1.45, 0.64),
            (0.5, 0.5), (1.45, 0.38), (0.9, 0.14), (2.2, 0.18), (2.7, 0.14), (3.05, 0.26)]


def stripes():
    return [(0.2, 0.3), (2.9, 0.3), (3.3, 0.5), (2.9, 0.7), (0.2, 0.7), (0.6, 0.5)]


def bolt():
    return [(1.0, 0.92), (2.2, 0.92), (1.8, 0.6), (2.6, 0.6), (1.0, 0.08), (1.45, 0.46),
            (0.75, 0.46)]


def heart():
    """Two round lobes meeting in a dip, down to a point."""
    pts = [(1.75, 0.1)]
    meet = math.degrees(math.acos(-0.25 / 0.3))
    for cx, start, end in ((2.0, -40.0, meet), (1.5, 180.0 - meet, 220.0)):
        for i in range(13):
            a = math.radians(start + (end - start) * i / 12)
            pts.append((cx + 0.3 * math.cos(a), 0.6 + 0.3 * math.sin(a)))
    return pts


def wave():
    top = [(0.2 + 3.1 * i / 24, 0.6 + 0.14 * math.sin(2 * math.pi * i / 12)) for i in range(25)]
    bottom = [(x, y - 0.26) for x, y in reversed(top)]
    return top + bottom


STICKERS = {"Flame": flame, "Stripes": stripes, "Star": star, "Bolt": bolt, "Heart": heart,
            "Wave": wave}


def inside_mask(uv, size):
    """Scanline fill of the polygon given in texture coordinates: 1 inside, 0 outside; rows
    from the top (v = 1) down."""
    mask = [0.0] * (size * size)
    edges = list(zip(uv, uv[1:] + uv[:1]))
    for row in range(size):
        v = 1 - (row + 0.5) / size
        crossings = []
        for (u0, v0), (u1, v1) in edges:
            if (v0 <= v < v1) or (v1 <= v < v0):
                crossings.append(u0 + (v - v0) * (u1 - u0) / (v1 - v0))
        crossings.sort()
        for a, b in zip(crossings[0::2], crossings[1::2]):
            for col in range(max(0, int(a * size + 0.5)), min(size, int(b * size + 0.5))):
                mask[row * size + col] = 1.0
    return mask


def edge_mask(uv, size, width=2.5):
    """A line along the contour, stamped point by point."""
    mask = [0.0] * (size * size)
    dense = []
    for (u0, v0), (u1, v1) in zip(uv, uv[1:] + uv[:1]):
        n = max(1, int(math.hypot((u1 - u0) * size, (v1 - v0) * size)))
        dense += [(u0 + (u1 - u0) * i / n, v0 + (v1 - v0) * i / n) for i in range(n)]
    r = int(math.ceil(width))
    for u, v in dense:
        cx, cy = u * size, (1 - v) * size
        for y in range(int(cy) - r, int(cy) + r + 1):
            for x in range(int(cx) - r, int(cx) + r + 1):
                if 0 <= x < size and 0 <= y < size and (x - cx) ** 2 + (y - cy) ** 2 <= width ** 2:
                    mask[y * size + x] = 1.0
    return mask


def blur(mask, size, radius, passes=3):
    out = list(mask)
    for _ in range(passes):
        for horizontal in (True, False):
            nxt = [0.0] * (size * size)
            for line in range(size):
                idx = [(line * size + i) if horizontal else (i * size + line) for i in range(size)]
                acc = [0.0]
                for i in idx:
                    acc.append(acc[-1] + out[i])
                for k, i in enumerate(idx):
                    lo, hi = max(0, k - radius), min(size, k + radius + 1)
                    nxt[i] = (acc[hi] - acc[lo]) / (hi - lo)
            out = nxt
    return out


def rgba_rows(mask, size, colour, alpha_scale=1.0):
    rows = []
    r, g, b = colour
    for y in range(size):
        row = bytearray()
        for x in range(size):
            a = max(0, min(255, int(mask[y * size + x] * alpha_scale * 255 + 0.5)))
            row += bytes((r, g, b, a))
        rows.append(row)
    return rows


def sticker_pictures(uv, size=256):
    """fill, film, glow and edge pictures of the outline (texture coordinates)."""
    inside = inside_mask(uv, size)
    edge = edge_mask(uv, size)
    glow = blur([max(a, b) for a, b in zip(inside, edge)], size, 6)
    film = [max(0.55 * a, b) for a, b in zip(inside, edge)]
    return {"Fill": rgba_rows(inside, size, (255, 255, 255)),
            "Film": rgba_rows(film, size, (235, 240, 255)),
            "Glow": rgba_rows(glow, size, (255, 255, 255)),
            "Edge": rgba_rows(edge, size, (255, 255, 255))}


def tap_hint(size=128):
    """The hint where to touch: a white ring round a dot, soft at the edges, see-through
    elsewhere."""
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            r = math.hypot((x + 0.5) / size - 0.5, (y + 0.5) / size - 0.5)
            ring = 1.0 - min(1.0, abs(r - 0.38) / 0.05)
            dot = 1.0 - min(1.0, max(0.0, r - 0.14) / 0.03)
            alpha = max(ring, 0.85 * dot)
            row += bytes((255, 255, 255, max(0, min(255, int(alpha * 255 + 0.5)))))
        rows.append(row)
    return rows
