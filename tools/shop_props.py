"""The paint shop's own props as glTF models: the paint can the colour containers are made of
and the laser head that cuts the stickers, and the soft pool of light the spotlight casts on
the floor.

The can stands on its middle, 1 high and 0.77 across, like the tap volume round it. Its metal
(body, rims, lid and handle) is one mesh, "Paint Can Metal"; the label round it and the paint
on its lid, which show the colour the player chose, are another, "Paint Can Label", so that a
container draws its label with its own material. The laser head looks along +z: a housing with
a barrel, and at the barrel's tip a lens of its own (the gun's two materials fade apart); the
beam leaves from just in front of the lens."""

import math

from gltf_builder import GltfBuilder

SEGMENTS = 28
# The can's height and the reach of its barrel's lens, where the beam's nozzle goes.
CAN_HALF_HEIGHT = 0.5
LENS_FRONT = 0.6


class Part:
    """Lists of positions, normals, texture coordinates and triangles, grown piece by piece."""

    def __init__(self):
        self.positions, self.normals, self.uvs, self.triangles = [], [], [], []

    def lists(self):
        return self.positions, self.normals, self.uvs, self.triangles

    def vertex(self, position, normal, uv):
        self.positions.append(tuple(round(x, 6) for x in position))
        self.normals.append(tuple(round(x, 6) for x in normal))
        self.uvs.append(tuple(round(x, 6) for x in uv))
        return len(self.positions) - 1

    def lathe(self, profile, segments=SEGMENTS):
        """Turns the profile, (radius, height) points from the bottom up, about the Y axis.
        Each of its edges gets rings of its own, so its corners stay sharp; u runs round, v
        up the profile."""
        for (r0, y0), (r1, y1) in zip(profile, profile[1:]):
            # Outwards, across the edge.
            nr, ny = y1 - y0, r0 - r1
            length = math.hypot(nr, ny) or 1.0
            nr, ny = nr / length, ny / length
            first = len(self.positions)
            for i in range(segments + 1):
                a = 2 * math.pi * i / segments
                c, s = math.cos(a), math.sin(a)
                for r, y in ((r0, y0), (r1, y1)):
                    self.vertex((r * c, y, r * s), (nr * c, ny, nr * s),
                                (i / segments, (y + CAN_HALF_HEIGHT) / (2 * CAN_HALF_HEIGHT)))
            for i in range(segments):
                a = first + 2 * i
                self.triangles += [a, a + 1, a + 3, a, a + 3, a + 2]

    def disc(self, radius, y, up, segments=SEGMENTS):
        """A flat disc about the Y axis at height y, facing up or down."""
        normal = (0.0, 1.0 if up else -1.0, 0.0)
        centre = self.vertex((0.0, y, 0.0), normal, (0.5, 0.5))
        for i in range(segments):
            a = 2 * math.pi * i / segments
            self.vertex((radius * math.cos(a), y, radius * math.sin(a)), normal,
                        (0.5 + 0.5 * math.cos(a), 0.5 + 0.5 * math.sin(a)))
        for i in range(segments):
            here, after = centre + 1 + i, centre + 1 + (i + 1) % segments
            self.triangles += [centre, after, here] if up else [centre, here, after]

    def tube(self, path, radius, sides=6):
        """A thin round tube along the path of points."""
        for k in range(len(path)):
            before, after = path[max(k - 1, 0)], path[min(k + 1, len(path) - 1)]
            along = normalized([after[i] - before[i] for i in range(3)])
            side = normalized(cross(along, (0.0, 0.0, 1.0)))
            if sum(x * x for x in side) < 1e-12:
                side = (1.0, 0.0, 0.0)
            other = cross(along, side)
            for j in range(sides):
                a = 2 * math.pi * j / sides
                n = [math.cos(a) * side[i] + math.sin(a) * other[i] for i in range(3)]
                self.vertex([path[k][i] + radius * n[i] for i in range(3)], n,
                            (j / sides, k / (len(path) - 1)))
        for k in range(len(path) - 1):
            for j in range(sides):
                a = k * sides + j
                b = k * sides + (j + 1) % sides
                self.triangles += [a, b, b + sides, a, b + sides, a + sides]

    def box(self, low, high):
        """An axis-aligned box, a face of its own per side."""
        for axis in range(3):
            for sign in (-1, 1):
                n = [0.0, 0.0, 0.0]
                n[axis] = float(sign)
                u_axis, v_axis = [a for a in range(3) if a != axis]
                first = len(self.positions)
                for du, dv in ((0, 0), (1, 0), (1, 1), (0, 1)):
                    p = [0.0, 0.0, 0.0]
                    p[axis] = high[axis] if sign > 0 else low[axis]
                    p[u_axis] = high[u_axis] if du else low[u_axis]
                    p[v_axis] = high[v_axis] if dv else low[v_axis]
                    self.vertex(p, n, (du, dv))
                quad = [first, first + 1, first + 2, first, first + 2, first + 3]
                if (sign > 0) != (axis == 1):
                    quad = [first, first + 2, first + 1, first, first + 3, first + 2]
                self.triangles += quad


def cross(u, v):
    return (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])


def normalized(n):
    length = math.sqrt(sum(x * x for x in n)) or 1.0
    return tuple(x / length for x in n)


def can_metal():
    h = CAN_HALF_HEIGHT
    part = Part()
    # From the bottom's edge: the bottom rim, the side, the top rim and the lid's groove.
    part.lathe([(0.33, -h), (0.375, -h), (0.385, -h + 0.03), (0.385, -h + 0.07),
                (0.36, -h + 0.09), (0.36, h - 0.09), (0.385, h - 0.07), (0.385, h - 0.03),
                (0.375, h), (0.33, h), (0.32, h - 0.015)])
    part.disc(0.33, -h, up=False)
    part.disc(0.32, h - 0.015, up=True)
    # The handle: a wire arched over the lid from two ears on the sides, leaning back a
    # little, as a can's handle rests.
    ears = 0.375
    lean = math.radians(20)
    arc = []
    for i in range(17):
        a = math.pi * i / 16
        x, rise = ears * math.cos(a), 0.42 * math.sin(a)
        arc.append((x, h - 0.16 + rise * math.cos(lean), -rise * math.sin(lean)))
    part.tube(arc, 0.014)
    for side in (-1, 1):
        part.box((side * 0.39 - 0.02, h - 0.2, -0.03), (side * 0.39 + 0.02, h - 0.12, 0.03))
    return part


def can_label():
    h = CAN_HALF_HEIGHT
    part = Part()
    # Just proud of the side, between the rims; and the paint dried on the lid.
    part.lathe([(0.366, -h + 0.11), (0.366, h - 0.11)])
    part.disc(0.22, h - 0.012, up=True)
    return part


def laser_housing():
    part = Part()
    part.box((-0.17, -0.15, -0.32), (0.17, 0.15, 0.28))
    # Cooling fins along the top and a mount at the back.
    for x in (-0.1, 0.0, 0.1):
        part.box((x - 0.015, 0.15, -0.26), (x + 0.015, 0.2, 0.2))
    part.box((-0.1, -0.1, -0.4), (0.1, 0.1, -0.32))
    # The barrel, along +z.
    barrel = Part()
    barrel.lathe([(0.0, 0.28), (0.085, 0.28), (0.085, 0.4), (0.065, 0.42), (0.065, 0.54)], 16)
    add_turned(part, barrel)
    return part


def laser_lens():
    part = Part()
    lens = Part()
    lens.lathe([(0.07, 0.54), (0.08, 0.56), (0.07, LENS_FRONT - 0.02), (0.0, LENS_FRONT - 0.02)],
               16)
    add_turned(part, lens)
    return part


def add_turned(into, part):
    """Adds a part turned about Y as if it had been turned about Z (its height along +z)."""
    first = len(into.positions)
    for (x, y, z), (nx, ny, nz), uv in zip(part.positions, part.normals, part.uvs):
        into.vertex((x, z, y), (nx, nz, ny), uv)
    # Swapping two axes mirrors the part: the triangles turn round to keep facing out.
    for i in range(0, len(part.triangles), 3):
        a, b, c = part.triangles[i:i + 3]
        into.triangles += [first + a, first + c, first + b]


def paint_can():
    b = GltfBuilder()
    can = b.node("Can", b.mesh("Paint Can Metal", *can_metal().lists(), "Can Metal"))
    b.child(can, b.node("Label", b.mesh("Paint Can Label", *can_label().lists(), "Container 1")))
    return b


def laser_head():
    b = GltfBuilder()
    head = b.node("Head", b.mesh("Laser Head Housing", *laser_housing().lists(),
                                 "Laser Gun Body"))
    b.child(head, b.node("Lens", b.mesh("Laser Head Lens", *laser_lens().lists(),
                                        "Laser Gun Glass")))
    return b


MODELS = {"Paint Can": paint_can, "Laser Head": laser_head}


def light_pool(size=128):
    """The spotlight's light on the floor: warm white, strongest in the middle and fading to
    nothing at the edge of the picture."""
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            r = 2 * math.hypot((x + 0.5) / size - 0.5, (y + 0.5) / size - 0.5)
            t = min(1.0, max(0.0, (r - 0.45) / 0.55))
            alpha = 1.0 - t * t * (3 - 2 * t)
            row += bytes((255, 244, 214, max(0, min(255, int(alpha * 255 + 0.5)))))
        rows.append(row)
    return rows


PICTURES = {"Light Pool": light_pool}


def check():
    """Every triangle of every part names a vertex of it."""
    for make in (can_metal, can_label, laser_housing, laser_lens):
        part = make()
        assert all(0 <= i < len(part.positions) for i in part.triangles), make.__name__
        assert len(part.triangles) % 3 == 0, make.__name__


check()
