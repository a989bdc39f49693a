"""The interface's icons, drawn from shapes by their signed distance (negative inside), so
every edge is smooth at the size the icon is drawn at. Coordinates are fractions of the
picture, y downwards from the top. The tinted icons (car, decal, sticker, lock, arrow, the
highlight frame) are white on see-through, so the interface colours them; the coin keeps its
gold."""

import math


def box(px, py, cx, cy, hw, hh, r=0.0):
    """A rectangle centred on (cx, cy), half sizes hw, hh, its corners rounded by r."""
    qx = abs(px - cx) - hw + r
    qy = abs(py - cy) - hh + r
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def segment(px, py, ax, ay, bx, by):
    """Distance to the segment from a to b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def polygon(px, py, points):
    """Signed distance to a closed polygon (any winding)."""
    d = min(segment(px, py, *points[i - 1], *points[i]) for i in range(len(points)))
    inside = False
    for i in range(len(points)):
        (ax, ay), (bx, by) = points[i - 1], points[i]
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return -d if inside else d


def union(*ds):
    return min(ds)


def cut(d, *holes):
    """The shape d with the holes taken out."""
    return max(d, *(-h for h in holes))


def star_points(cx, cy, outer, inner, spikes=5, turn=-math.pi / 2):
    points = []
    for i in range(spikes * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / spikes
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def render(size, layers):
    """layers: (distance function of (x, y), (r, g, b, a)) from the back to the front, each
    painted over the ones before by its coverage: half a pixel either side of its edge."""
    pixel = 1.0 / size
    rows = []
    for y in range(size):
        row = bytearray()
        py = (y + 0.5) * pixel
        for x in range(size):
            px = (x + 0.5) * pixel
            r = g = b = a = 0.0
            for shape, (cr, cg, cb, ca) in layers:
                cover = max(0.0, min(1.0, 0.5 - shape(px, py) / pixel)) * ca
                if cover <= 0.0:
                    continue
                out = cover + a * (1.0 - cover)
                r = (cr * cover + r * a * (1.0 - cover)) / out
                g = (cg * cover + g * a * (1.0 - cover)) / out
                b = (cb * cover + b * a * (1.0 - cover)) / out
                a = out
            row += bytes(max(0, min(255, int(v * 255 + 0.5))) for v in (r, g, b, a))
        rows.append(row)
    return rows


WHITE = (1.0, 1.0, 1.0, 1.0)


def coin(size=128):
    """A gold coin: a darker rim, a raised face with a ring and a star, a glint."""
    rim = (0.80, 0.52, 0.05, 1.0)
    face = (1.0, 0.78, 0.16, 1.0)
    mark = (0.86, 0.56, 0.06, 1.0)
    glint = (1.0, 0.95, 0.70, 0.9)
    star = star_points(0.5, 0.52, 0.21, 0.09)
    return render(size, [
        (lambda x, y: circle(x, y, 0.5, 0.5, 0.47), rim),
        (lambda x, y: circle(x, y, 0.5, 0.5, 0.40), face),
        (lambda x, y: abs(circle(x, y, 0.5, 0.5, 0.33)) - 0.018, mark),
        (lambda x, y: polygon(x, y, star), mark),
        # A crescent along the face's upper left edge.
        (lambda x, y: cut(circle(x, y, 0.5, 0.5, 0.40), circle(x, y, 0.53, 0.53, 0.39)), glint),
    ])


def car(size=128):
    """A car from the side: the body with its wheel arches, the cabin with two windows, two
    wheels apart from the arches."""
    cabin = [(0.25, 0.55), (0.35, 0.30), (0.66, 0.30), (0.80, 0.55)]
    front_window = [(0.53, 0.36), (0.645, 0.36), (0.72, 0.52), (0.53, 0.52)]
    rear_window = [(0.31, 0.52), (0.375, 0.36), (0.485, 0.36), (0.485, 0.52)]

    def shape(x, y):
        body = union(box(x, y, 0.5, 0.63, 0.44, 0.11, 0.07), polygon(x, y, cabin) - 0.02)
        body = cut(body, polygon(x, y, front_window), polygon(x, y, rear_window),
                   circle(x, y, 0.28, 0.75, 0.12), circle(x, y, 0.74, 0.75, 0.12))
        wheels = union(circle(x, y, 0.28, 0.75, 0.09), circle(x, y, 0.74, 0.75, 0.09))
        return union(body, cut(wheels, circle(x, y, 0.28, 0.75, 0.035),
                               circle(x, y, 0.74, 0.75, 0.035)))

    return render(size, [(shape, WHITE)])


def decal(size=128):
    """A drop of paint with a glint cut out of it: the sticker's colours."""

    def drop(x, y):
        tip = (0.5, 0.10)
        round_part = circle(x, y, 0.5, 0.62, 0.28)
        # The drop's sides run from the tip down to touch the round part.
        sides = polygon(x, y, [tip, (0.765, 0.54), (0.5, 0.70), (0.235, 0.54)])
        return union(round_part, sides)

    def shape(x, y):
        # An arc inside the drop's lower left.
        glint = max(abs(circle(x, y, 0.5, 0.62, 0.17)) - 0.035, x - 0.5, 0.62 - y)
        return cut(drop(x, y), glint)

    return render(size, [(shape, WHITE)])


def sticker(size=128):
    """A square sticker with a star cut out and its corner peeling off."""
    fold = 0.30
    line = 1.76 - fold
    # The corner, turned over the fold line.
    flap_points = [(0.88 - fold, 0.88), (0.88, 0.88 - fold), (0.88 - fold, 0.88 - fold)]
    star_at = star_points(0.44, 0.45, 0.18, 0.08)

    def shape(x, y):
        beyond = ((x + y) - line) / math.sqrt(2.0)
        sheet = max(box(x, y, 0.5, 0.5, 0.38, 0.38, 0.08), beyond)
        sheet = cut(sheet, polygon(x, y, star_at))
        gap = abs(beyond) - 0.018
        return union(cut(sheet, gap), cut(polygon(x, y, flap_points), gap))

    return render(size, [(shape, WHITE)])


def lock(size=128):
    """A padlock: the shackle, the body with a keyhole."""

    def shape(x, y):
        arc = abs(circle(x, y, 0.5, 0.38, 0.19)) - 0.055
        arc = max(arc, y - 0.50)
        legs = union(box(x, y, 0.31, 0.48, 0.055, 0.08), box(x, y, 0.69, 0.48, 0.055, 0.08))
        body = box(x, y, 0.5, 0.68, 0.30, 0.22, 0.06)
        hole = union(circle(x, y, 0.5, 0.63, 0.065), box(x, y, 0.5, 0.72, 0.03, 0.08, 0.02))
        return union(arc, legs, cut(body, hole))

    return render(size, [(shape, WHITE)])


def arrow(size=128):
    """A thick arrow pointing down."""
    head = [(0.14, 0.50), (0.86, 0.50), (0.5, 0.92)]

    def shape(x, y):
        return union(box(x, y, 0.5, 0.31, 0.15, 0.25, 0.05), polygon(x, y, head) - 0.02)

    return render(size, [(shape, WHITE)])


def highlight_frame(size=192):
    """A rounded frame round the edge of the picture: what marks the chosen item."""

    def shape(x, y):
        return abs(box(x, y, 0.5, 0.5, 0.455, 0.455, 0.09)) - 0.035

    return render(size, [(shape, WHITE)])


ICONS = {"Icon Coin": coin, "Icon Car": car, "Icon Decal": decal, "Icon Sticker": sticker,
         "Icon Lock": lock, "Icon Arrow": arrow, "Highlight Frame": highlight_frame}
