"""The instant-cash game's treasure room as a glTF model, with the pictures and materials it is
drawn with.

Axes as the room stands in front of the camera: x across, up +Y, the front towards -Z; one unit
one scene unit. Two top-level nodes:

- `Chest`: a wooden chest standing on y = 0 (the body of planks, its dark inside, iron bands and
  a brass lock plate), with the children `Lid` (its origin on the hinge along the top of the
  back, the lid reaching towards -Z, so a turn of +90 degrees about its x axis opens it; below it
  the lining, the iron straps and the hasp) and `Money` (a heap of coins with two gems, filling
  the open top).
- `Room`: the plank floor (its top at y = 0), with the rug under the chests, the stone wall
  behind them and two torch brackets on it.

Every surface's texture coordinates follow its own size (a unit is 1 / TILE of a picture), so
the planks and stones keep their size on every piece."""

import math
import random

import pictures
from gltf_builder import GltfBuilder

WIDTH, DEPTH, HEIGHT = 2.4, 1.6, 1.05
WALL = 0.12
LID_RISE = 0.55
LID_SEGMENTS = 14
STRAPS = (-0.72, 0.72)
WOOD_TILE = 1.4
FLOOR_TILE = 4.0

# The room: the floor reaches from in front of the camera's view to the wall.
FLOOR = (-8.0, 8.0, -13.0, 6.0)
WALL_Z, WALL_HEIGHT = 6.0, 12.0
RUG = (-5.4, 5.4, -4.2, 4.2)
TORCHES = (-4.3, 4.3)
TORCH_HEIGHT = 4.2

MATERIALS = [
    ("Chest Wood", {"shader": "Lit", "textures": {"_BaseMap": "@textures/Chest Wood"}}),
    ("Chest Inside", {"shader": "Lit", "colors": {"_BaseColor": [0.42, 0.3, 0.22, 1]},
                      "textures": {"_BaseMap": "@textures/Chest Wood"}}),
    ("Chest Iron", {"shader": "Lit", "colors": {"_BaseColor": [0.3, 0.31, 0.35, 1]}}),
    ("Chest Gold", {"shader": "Lit", "colors": {"_BaseColor": [0.98, 0.76, 0.25, 1],
                                                "_EmissionColor": [0.2, 0.13, 0.01, 1]}}),
    ("Treasure Ruby", {"shader": "Lit", "colors": {"_BaseColor": [0.95, 0.12, 0.2, 1],
                                                   "_EmissionColor": [0.3, 0.02, 0.05, 1]}}),
    ("Treasure Sapphire", {"shader": "Lit", "colors": {"_BaseColor": [0.2, 0.45, 1, 1],
                                                       "_EmissionColor": [0.03, 0.1, 0.3, 1]}}),
    ("Treasure Room Floor", {"shader": "Lit",
                             "textures": {"_BaseMap": "@textures/Treasure Room Floor"}}),
    ("Treasure Room Wall", {"shader": "Lit",
                            "textures": {"_BaseMap": "@textures/Treasure Room Wall"}}),
    ("Treasure Rug", {"shader": "Lit", "textures": {"_BaseMap": "@textures/Treasure Rug"}}),
]


class Shape:
    """Triangles gathered piece by piece: quads, boxes, fans and strips."""

    def __init__(self, tile=1.0):
        self.tile = tile
        self.positions, self.normals, self.uvs, self.triangles = [], [], [], []

    def vertex(self, position, normal, uv):
        self.positions.append(tuple(float(p) for p in position))
        self.normals.append(normalized(normal))
        self.uvs.append((uv[0] / self.tile, uv[1] / self.tile))
        return len(self.positions) - 1

    def quad(self, corners, normal, uvs):
        ids = [self.vertex(p, normal, uv) for p, uv in zip(corners, uvs)]
        self.triangles += [ids[0], ids[1], ids[2], ids[0], ids[2], ids[3]]

    def face(self, axis, sign, lo, hi):
        """The side of the box [lo, hi] that faces along +-axis, mapped by its own two axes."""
        u, v = ((2, 1), (0, 2), (0, 1))[axis]
        at = hi[axis] if sign > 0 else lo[axis]
        corners, uvs = [], []
        for du, dv in ((0, 0), (1, 0), (1, 1), (0, 1)):
            p = [0.0, 0.0, 0.0]
            p[axis] = at
            p[u] = hi[u] if du else lo[u]
            p[v] = hi[v] if dv else lo[v]
            corners.append(p)
            uvs.append((p[u], p[v]))
        normal = [0.0, 0.0, 0.0]
        normal[axis] = float(sign)
        self.quad(corners, normal, uvs)

    def box(self, lo, hi, skip=()):
        for axis in range(3):
            for sign in (-1, 1):
                if (axis, sign) not in skip:
                    self.face(axis, sign, lo, hi)

    def mesh(self):
        return self.positions, self.normals, self.uvs, self.triangles


def normalized(n):
    length = math.sqrt(sum(x * x for x in n)) or 1.0
    return tuple(x / length for x in n)


def arc(angle, grow=0.0):
    """A point of the lid's curve (z, y) from its front edge (0) to its hinge (pi), `grow`
    outside it, and the curve's outward normal there."""
    half = DEPTH / 2
    c, s = math.cos(angle), math.sin(angle)
    normal = normalized((-c / (half + grow), s / (LID_RISE + grow)))
    return (-half - (half + grow) * c, (LID_RISE + grow) * s), normal


def body():
    """The outside of the body and the top of its walls, in planks."""
    shape = Shape(WOOD_TILE)
    w, d, t = WIDTH / 2, DEPTH / 2, WALL
    shape.box((-w, 0.0, -d), (w, HEIGHT, d), skip={(1, 1)})
    for lo, hi in (((-w, -d), (w, -d + t)), ((-w, d - t), (w, d)), ((-w, -d + t), (-w + t, d - t)),
                   ((w - t, -d + t), (w, d - t))):
        shape.face(1, 1, (lo[0], 0.0, lo[1]), (hi[0], HEIGHT, hi[1]))
    return shape


def inside():
    """The walls and the floor within, seen once the lid is up."""
    shape = Shape(WOOD_TILE)
    w, d, t = WIDTH / 2 - WALL, DEPTH / 2 - WALL, WALL
    shape.box((-w, t, -d), (w, HEIGHT, d), skip={(1, 1)})
    return shape


def band(shape, y0, y1, out):
    """An iron band round the body between two heights, standing `out` proud of it."""
    w, d = WIDTH / 2, DEPTH / 2
    shape.box((-w - out, y0, -d - out), (w + out, y1, -d))
    shape.box((-w - out, y0, d), (w + out, y1, d + out))
    shape.box((-w - out, y0, -d), (-w, y1, d))
    shape.box((w, y0, -d), (w + out, y1, d))


def iron():
    shape = Shape()
    w, d = WIDTH / 2, DEPTH / 2
    band(shape, 0.02, 0.16, 0.03)
    band(shape, HEIGHT - 0.15, HEIGHT - 0.01, 0.03)
    for x in STRAPS:
        for z0, z1 in ((-d - 0.04, -d), (d, d + 0.04)):
            shape.box((x - 0.08, 0.0, z0), (x + 0.08, HEIGHT, z1))
    for sx in (-1, 1):
        for sz in (-1, 1):
            x, z = sx * w, sz * d
            shape.box((x - 0.07, 0.0, z - 0.07), (x + 0.07, HEIGHT + 0.01, z + 0.07))
    # The keyhole in the lock plate.
    shape.box((-0.035, HEIGHT - 0.33, -d - 0.075), (0.035, HEIGHT - 0.2, -d - 0.06))
    return shape


def lock_plate():
    shape = Shape()
    d = DEPTH / 2
    shape.box((-0.18, HEIGHT - 0.44, -d - 0.06), (0.18, HEIGHT - 0.08, -d))
    return shape


def lid():
    """The rounded lid in its hinge's space: planks running across, flat ends."""
    shape = Shape(WOOD_TILE)
    w = WIDTH / 2
    length = 0.0
    previous = None
    rows = []
    for i in range(LID_SEGMENTS + 1):
        angle = math.pi * i / LID_SEGMENTS
        (z, y), (nz, ny) = arc(angle)
        if previous is not None:
            length += math.hypot(z - previous[0], y - previous[1])
        previous = (z, y)
        rows.append((z, y, nz, ny, length))
    for (z0, y0, nz0, ny0, l0), (z1, y1, nz1, ny1, l1) in zip(rows, rows[1:]):
        ids = [shape.vertex((x, y, z), (0, ny, nz), (x, l))
               for x, y, z, ny, nz, l in ((-w, y0, z0, ny0, nz0, l0), (w, y0, z0, ny0, nz0, l0),
                                          (w, y1, z1, ny1, nz1, l1), (-w, y1, z1, ny1, nz1, l1))]
        shape.triangles += [ids[0], ids[1], ids[2], ids[0], ids[2], ids[3]]
    for x, sign in ((-w, -1), (w, 1)):
        centre = shape.vertex((x, 0.0, -DEPTH / 2), (sign, 0, 0), (-DEPTH / 2, 0.0))
        ring = [shape.vertex((x, y, z), (sign, 0, 0), (z, y)) for z, y, _, _, _ in rows]
        for a, b in zip(ring, ring[1:]):
            shape.triangles += [centre, a, b]
    return shape


def lid_lining():
    shape = Shape(WOOD_TILE)
    w = WIDTH / 2
    shape.face(1, -1, (-w, 0.0, -DEPTH), (w, 0.0, 0.0))
    return shape


def strap(shape, x0, x1, grow):
    """An iron strap over the lid's curve, `grow` proud of it, with its two edges."""
    outer, inner = [], []
    for i in range(LID_SEGMENTS + 1):
        angle = math.pi * i / LID_SEGMENTS
        outer.append(arc(angle, grow))
        inner.append(arc(angle, 0.0))
    for (a, na), (b, nb) in zip(outer, outer[1:]):
        ids = [shape.vertex((x, p[1], p[0]), (0, n[1], n[0]), (x, 0))
               for x, p, n in ((x0, a, na), (x1, a, na), (x1, b, nb), (x0, b, nb))]
        shape.triangles += [ids[0], ids[1], ids[2], ids[0], ids[2], ids[3]]
    for x, sign in ((x0, -1), (x1, 1)):
        for (a, _), (b, _), (c, _), (e, _) in zip(inner, inner[1:], outer[1:], outer):
            shape.quad([(x, a[1], a[0]), (x, b[1], b[0]), (x, c[1], c[0]), (x, e[1], e[0])],
                       (sign, 0, 0), [(0, 0)] * 4)


def lid_iron():
    shape = Shape()
    w = WIDTH / 2
    for x in STRAPS:
        strap(shape, x - 0.08, x + 0.08, 0.035)
    shape.box((-w - 0.03, 0.0, -DEPTH - 0.035), (w + 0.03, 0.12, -DEPTH + 0.02))
    shape.box((-w - 0.03, 0.0, -0.02), (w + 0.03, 0.12, 0.035))
    return shape


def hasp():
    shape = Shape()
    shape.box((-0.1, -0.24, -DEPTH - 0.08), (0.1, 0.07, -DEPTH - 0.035))
    return shape


def heap_height(x, z):
    """The top of the coins: a mound filling the body, highest in the middle."""
    fx = x / (WIDTH / 2 - WALL)
    fz = z / (DEPTH / 2 - WALL)
    return HEIGHT - 0.08 + 0.42 * max(0.0, 1 - fx * fx) * max(0.0, 1 - fz * fz)


def coin(shape, centre, tilt, radius=0.13, thickness=0.04, segments=12):
    """A coin: a flat cylinder turned by `tilt` (about x, then z, degrees)."""
    ax, az = (math.radians(a) for a in tilt)

    def turn(p):
        x, y, z = p
        y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
        x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
        return x, y, z

    def at(p):
        q = turn(p)
        return tuple(c + o for c, o in zip(centre, q))

    for side in (-1, 1):
        h = side * thickness / 2
        middle = shape.vertex(at((0, h, 0)), turn((0, side, 0)), (0, 0))
        rim = [shape.vertex(at((radius * math.cos(a), h, radius * math.sin(a))),
                            turn((0, side, 0)), (0, 0))
               for a in (2 * math.pi * i / segments for i in range(segments))]
        for i in range(segments):
            shape.triangles += [middle, rim[i], rim[(i + 1) % segments]]
    for i in range(segments):
        a0, a1 = (2 * math.pi * k / segments for k in (i, i + 1))
        corners = [at((radius * math.cos(a0), -thickness / 2, radius * math.sin(a0))),
                   at((radius * math.cos(a1), -thickness / 2, radius * math.sin(a1))),
                   at((radius * math.cos(a1), thickness / 2, radius * math.sin(a1))),
                   at((radius * math.cos(a0), thickness / 2, radius * math.sin(a0)))]
        mid = (a0 + a1) / 2
        shape.quad(corners, turn((math.cos(mid), 0, math.sin(mid))), [(0, 0)] * 4)


def money():
    """The heap's surface and the coins lying on it."""
    shape = Shape()
    w, d = WIDTH / 2 - WALL, DEPTH / 2 - WALL
    columns, rows = 12, 8
    grid = []
    for j in range(rows + 1):
        for i in range(columns + 1):
            x, z = -w + 2 * w * i / columns, -d + 2 * d * j / rows
            e = 0.01
            nx = (heap_height(x - e, z) - heap_height(x + e, z)) / (2 * e)
            nz = (heap_height(x, z - e) - heap_height(x, z + e)) / (2 * e)
            grid.append(shape.vertex((x, heap_height(x, z), z), (nx, 1.0, nz), (0, 0)))
    for j in range(rows):
        for i in range(columns):
            a = j * (columns + 1) + i
            b = a + columns + 1
            shape.triangles += [grid[a], grid[b], grid[b + 1], grid[a], grid[b + 1], grid[a + 1]]
    rng = random.Random(14)
    for _ in range(34):
        x, z = rng.uniform(-w + 0.12, w - 0.12), rng.uniform(-d + 0.12, d - 0.12)
        coin(shape, (x, heap_height(x, z) + 0.02, z), (rng.uniform(-35, 35), rng.uniform(-35, 35)))
    return shape


def gem(centre, size):
    """A cut stone: two six-sided pyramids, point up and point down."""
    shape = Shape()
    cx, cy, cz = centre
    ring = [(cx + size * math.cos(a), cy, cz + size * math.sin(a))
            for a in (2 * math.pi * i / 6 for i in range(6))]
    for tip in ((cx, cy + 0.8 * size, cz), (cx, cy - 1.1 * size, cz)):
        for i in range(6):
            a, b = ring[i], ring[(i + 1) % 6]
            normal = cross([b[k] - a[k] for k in range(3)], [tip[k] - a[k] for k in range(3)])
            if normal[1] * (tip[1] - cy) < 0:
                normal = [-n for n in normal]
            ids = [shape.vertex(p, normal, (0, 0)) for p in (a, b, tip)]
            shape.triangles += ids
    return shape


def cross(u, v):
    return [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]


def floor():
    shape = Shape(FLOOR_TILE)
    x0, x1, z0, z1 = FLOOR
    shape.box((x0, -0.3, z0), (x1, 0.0, z1))
    return shape


def rug():
    """A rug whose picture covers its top once, from its front-left corner."""
    shape = Shape()
    x0, x1, z0, z1 = RUG
    corners = [(x0, 0.02, z0), (x1, 0.02, z0), (x1, 0.02, z1), (x0, 0.02, z1)]
    shape.quad(corners, (0, 1, 0), [(0, 0), (1, 0), (1, 1), (0, 1)])
    return shape


def wall():
    shape = Shape(FLOOR_TILE)
    x0, x1, _, _ = FLOOR
    shape.box((x0, -0.3, WALL_Z), (x1, WALL_HEIGHT, WALL_Z + 0.6))
    return shape


def torches():
    """An iron bracket on the wall for each torch: a plate, an arm and a cup."""
    shape = Shape()
    for x in TORCHES:
        shape.box((x - 0.2, TORCH_HEIGHT - 0.9, WALL_Z - 0.08), (x + 0.2, TORCH_HEIGHT - 0.1,
                                                                 WALL_Z))
        shape.box((x - 0.07, TORCH_HEIGHT - 0.55, WALL_Z - 0.6), (x + 0.07, TORCH_HEIGHT - 0.42,
                                                                  WALL_Z - 0.08))
        shape.box((x - 0.2, TORCH_HEIGHT - 0.5, WALL_Z - 0.85), (x + 0.2, TORCH_HEIGHT,
                                                                 WALL_Z - 0.45))
    return shape


def model():
    b = GltfBuilder()

    def node(name, shape, material, **pose):
        return b.node(name, b.mesh("Treasure " + name, *shape.mesh(), material), **pose)

    chest = node("Chest", body(), "Chest Wood")
    for name, shape, material in (("Inside", inside(), "Chest Inside"),
                                  ("Bands", iron(), "Chest Iron"),
                                  ("Lock", lock_plate(), "Chest Gold")):
        b.child(chest, node(name, shape, material))
    hinge = node("Lid", lid(), "Chest Wood", translation=(0.0, HEIGHT + 0.004, DEPTH / 2))
    for name, shape, material in (("Lining", lid_lining(), "Chest Inside"),
                                  ("Straps", lid_iron(), "Chest Iron"),
                                  ("Hasp", hasp(), "Chest Gold")):
        b.child(hinge, node(name, shape, material))
    b.child(chest, hinge)
    coins = node("Money", money(), "Chest Gold")
    b.child(coins, node("Ruby", gem((-0.45, heap_height(-0.45, 0.1) + 0.08, 0.1), 0.13),
                        "Treasure Ruby"))
    b.child(coins, node("Sapphire", gem((0.5, heap_height(0.5, -0.15) + 0.07, -0.15), 0.11),
                        "Treasure Sapphire"))
    b.child(chest, coins)

    room = node("Room", floor(), "Treasure Room Floor")
    for name, shape, material in (("Rug", rug(), "Treasure Rug"),
                                  ("Wall", wall(), "Treasure Room Wall"),
                                  ("Torch Brackets", torches(), "Chest Iron")):
        b.child(room, node(name, shape, material))
    return b


# Pictures: rows from the top, RGBA.

def clamp(value):
    return max(0, min(255, int(value + 0.5)))


def planks(size, count, base, seed, gap=2, stagger=True):
    """Boards along x, `count` of them down the picture, each of its own shade, with grain and
    dark joints (the joints across staggered from board to board)."""
    rng = random.Random(seed)
    grain = pictures.octaves(size, seed, ((4, 0.5), (16, 0.35), (32, 0.15)))
    shades = [rng.uniform(0.82, 1.12) for _ in range(count)]
    joints = [rng.randrange(size) if stagger else -1 for _ in range(count)]
    board = size // count
    rows = []
    for y in range(size):
        k = y // board
        within = y % board
        row = bytearray()
        for x in range(size):
            g = grain[y * size + x]
            stripe = 0.5 + 0.5 * math.sin((y + 6 * g) * 2 * math.pi * 5 / board)
            light = shades[k] * (0.78 + 0.18 * stripe + 0.12 * g)
            joint = within < gap or abs(x - joints[k]) < gap // 2 + 1
            if joint:
                light *= 0.35
            row += bytes((clamp(base[0] * light), clamp(base[1] * light), clamp(base[2] * light),
                          255))
        rows.append(row)
    return rows


def stones(size=128, rows_of_blocks=4, seed=31):
    """Blocks of grey stone in staggered rows, each block of its own shade, set in mortar."""
    rng = random.Random(seed)
    noise = pictures.octaves(size, seed, ((8, 0.6), (32, 0.4)))
    height = size // rows_of_blocks
    blocks = 2
    width = size // blocks
    shades = {(r, c): rng.uniform(0.8, 1.15) for r in range(rows_of_blocks) for c in range(blocks)}
    out = []
    for y in range(size):
        r = y // height
        row = bytearray()
        for x in range(size):
            shifted = (x + (width // 2 if r % 2 else 0)) % size
            c = shifted // width
            mortar = y % height < 3 or shifted % width < 3
            n = noise[y * size + x]
            light = 0.45 if mortar else shades[(r, c)] * (0.75 + 0.35 * n)
            row += bytes((clamp(96 * light), clamp(98 * light), clamp(112 * light), 255))
        out.append(row)
    return out


def rug_picture(width=256, height=200):
    """Deep red with a gold border and a row of gold diamonds inside it."""
    rows = []
    for y in range(height):
        row = bytearray()
        fy = (y + 0.5) / height
        for x in range(width):
            fx = (x + 0.5) / width
            edge = min(fx, 1 - fx, fy, 1 - fy) * min(width, height)
            colour = (150, 22, 30)
            if 8 <= edge < 20:
                colour = (214, 160, 50)
            elif 26 <= edge < 30:
                colour = (214, 160, 50)
            elif edge >= 30:
                diamond = abs((fx * 6) % 1 - 0.5) + abs((fy * 5) % 1 - 0.5)
                if diamond < 0.16:
                    colour = (200, 140, 40)
                elif diamond < 0.22:
                    colour = (110, 14, 22)
            row += bytes((*colour, 255))
        rows.append(row)
    return rows


def textures():
    """The pictures of the room, by name."""
    return {"Chest Wood": planks(128, 4, (196, 122, 62), 5),
            "Treasure Room Floor": planks(128, 4, (130, 86, 52), 9),
            "Treasure Room Wall": stones(),
            "Treasure Rug": rug_picture()}
