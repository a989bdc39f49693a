"""The cars of the game as glTF models and the prefab files made of their nodes.

A body is lofted along X (front at +X, standing on y = 0, the right flank facing -Z): flat
upright flanks between the rounded bottom and the beltline, a greenhouse leaning in to a roof
that follows a side profile. Its texture layout puts the sticker area of each flank at [0, 1]^2,
the right flank's triangles first and the left one mirrored, and the rest at u >= 2. The sticker
surfaces and films are grids over that area just outside each flank, with the same layout."""

import math

from gltf_builder import GltfBuilder

FLANK_ROWS = 6
CORNER = 3
BOTTOM = 4
SHOULDER = 5
ROOF = 6
SEGMENTS = {"right": FLANK_ROWS, "lower": 2 * CORNER + BOTTOM, "left": FLANK_ROWS,
            "upper": 2 * SHOULDER + ROOF}
ROUND = ["right", "lower", "left", "upper"]
HALF_PI = math.pi / 2


class Car:
    def __init__(self, name, length, width, height, profile, area, beltline=0.55,
                 clearance=0.12, tumblehome=0.25, wheel=0.62, stations=40, extras=()):
        self.name = name
        self.length, self.width, self.height = length, width, height
        self.profile, self.area = profile, area
        self.beltline, self.clearance, self.tumblehome = beltline, clearance, tumblehome
        self.wheel, self.stations, self.extras = wheel, stations, extras
        self.check()

    def radius(self):
        return min(0.06 * self.height, 0.25 * self.width)

    def flank_bottom(self):
        return self.clearance * self.height + self.radius()

    def belt(self):
        return self.beltline * self.height

    def check(self):
        x0, y0, x1, y1 = self.area
        assert self.profile[0][0] == 0 and self.profile[-1][0] == 1, self.name
        assert all(p[1] > self.beltline for p in self.profile), self.name
        assert -self.length / 2 <= x0 < x1 <= self.length / 2, self.name
        assert self.flank_bottom() <= y0 < y1 <= self.belt(), (self.name, self.flank_bottom(),
                                                               self.belt())

    def roof(self, f):
        p = self.profile
        if f <= p[0][0]:
            return p[0][1] * self.height
        for (fx, fy), (tx, ty) in zip(p, p[1:]):
            if f <= tx:
                return (fy + (ty - fy) * (f - fx) / (tx - fx)) * self.height
        return p[-1][1] * self.height

    def station(self, i):
        f = i / self.stations
        roof = self.roof(f)
        inset = self.tumblehome * self.width / 2 * (roof - self.belt()) / (self.height - self.belt())
        return f, self.length * (f - 0.5), roof, inset

    def point(self, strip, k, station):
        _, _, roof, inset = station
        hw, belt, r = self.width / 2, self.belt(), self.radius()
        bottom = self.clearance * self.height
        rise = (belt - self.flank_bottom()) * k / FLANK_ROWS
        if strip == "right":
            return -hw, belt - rise
        if strip == "left":
            return hw, self.flank_bottom() + rise
        if strip == "lower":
            if k <= CORNER:
                a = 2 * HALF_PI + HALF_PI * k / CORNER
                return -hw + r + r * math.cos(a), bottom + r + r * math.sin(a)
            if k <= CORNER + BOTTOM:
                return -hw + r + (self.width - 2 * r) * (k - CORNER) / BOTTOM, bottom
            a = 3 * HALF_PI + HALF_PI * (k - CORNER - BOTTOM) / CORNER
            return hw - r + r * math.cos(a), bottom + r + r * math.sin(a)
        edge = hw - inset
        if k <= SHOULDER:
            a = HALF_PI * k / SHOULDER
            return hw - inset * (1 - math.cos(a)), belt + (roof - belt) * math.sin(a)
        if k <= SHOULDER + ROOF:
            return edge - 2 * edge * (k - SHOULDER) / ROOF, roof
        a = HALF_PI * (1 - (k - SHOULDER - ROOF) / SHOULDER)
        return -(hw - inset * (1 - math.cos(a))), belt + (roof - belt) * math.sin(a)

    def uv(self, strip, k, station, y):
        f, x, _, _ = station
        x0, y0, x1, y1 = self.area
        v = (y - y0) / (y1 - y0)
        if strip == "right":
            return (x - x0) / (x1 - x0), v
        if strip == "left":
            return (x1 - x) / (x1 - x0), v
        return (2.0 if strip == "lower" else 3.0) + f, k / SEGMENTS[strip]

    def body(self):
        positions, uvs, triangles = [], [], []
        for strip in ["right", "left", "lower", "upper"]:
            segments = SEGMENTS[strip]
            first = len(positions)
            for i in range(self.stations + 1):
                st = self.station(i)
                for k in range(segments + 1):
                    z, y = self.point(strip, k, st)
                    positions.append((st[1], y, z))
                    uvs.append(self.uv(strip, k, st, y))
            row = segments + 1
            for i in range(self.stations):
                for k in range(segments):
                    a = first + i * row + k
                    b = a + row
                    triangles += [a, b, b + 1, a, b + 1, a + 1]
        normals = smooth_normals(positions, triangles, 0.5 * self.height)
        for front in (False, True):
            st = self.station(self.stations if front else 0)
            ring = [self.point(s, k, st) for s in ROUND for k in range(SEGMENTS[s])]
            mz = sum(p[0] for p in ring) / len(ring)
            my = sum(p[1] for p in ring) / len(ring)
            centre = len(positions)
            cap_u = 5.0 if front else 4.0
            for z, y in [(mz, my)] + ring:
                positions.append((st[1], y, z))
                normals.append((1.0 if front else -1.0, 0.0, 0.0))
                uvs.append((cap_u + 0.5 + z / self.width, y / self.height))
            n = len(ring)
            for j in range(n):
                here, nxt = centre + 1 + j, centre + 1 + (j + 1) % n
                triangles += [centre, nxt, here] if front else [centre, here, nxt]
        return positions, normals, uvs, triangles

    def flank(self, right, offset, columns=12, rows=6):
        x0, y0, x1, y1 = self.area
        z = (-1 if right else 1) * (self.width / 2 + offset)
        normal = (0.0, 0.0, -1.0) if right else (0.0, 0.0, 1.0)
        positions, normals, uvs, triangles = [], [], [], []
        for j in range(rows + 1):
            v = j / rows
            for i in range(columns + 1):
                u = i / columns
                x = x0 + (x1 - x0) * u if right else x1 - (x1 - x0) * u
                positions.append((x, y0 + (y1 - y0) * v, z))
                normals.append(normal)
                uvs.append((u, v))
        row = columns + 1
        for j in range(rows):
            for i in range(columns):
                a = j * row + i
                d = a + row
                triangles += [a, d + 1, a + 1, a, d, d + 1]
        return positions, normals, uvs, triangles

    def wheel_places(self):
        x = 0.31 * self.length
        z = self.width / 2 - 0.25
        return {"Wheel Front Right": (x, self.wheel, -z), "Wheel Front Left": (x, self.wheel, z),
                "Wheel Rear Right": (-x, self.wheel, -z), "Wheel Rear Left": (-x, self.wheel, z)}

    def sticker_middle(self):
        return (self.area[1] + self.area[3]) / 2

    def camera(self):
        """Where the spray camera zooms to: further back for a bigger car."""
        return [0.0, round(4.0 + (self.height - 3.0) * 0.5, 2),
                round(-27.0 - (self.length - 8.4) * 1.6, 2)]


def smooth_normals(positions, triangles, axis_height):
    normals = [[0.0, 0.0, 0.0] for _ in positions]
    for i in range(0, len(triangles), 3):
        a, b, c = (positions[j] for j in triangles[i:i + 3])
        u = [b[k] - a[k] for k in range(3)]
        v = [c[k] - a[k] for k in range(3)]
        face = cross(u, v)
        for j in triangles[i:i + 3]:
            for k in range(3):
                normals[j][k] += face[k]
    out = []
    for p, n in zip(positions, normals):
        if sum(x * x for x in n) < 1e-20:
            n = [0.0, p[1] - axis_height, p[2]]
        out.append(normalized(n))
    return out


def cross(u, v):
    return [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]


def normalized(n):
    length = math.sqrt(sum(x * x for x in n)) or 1.0
    return tuple(x / length for x in n)


def cylinder(radius, width, segments=16):
    """A wheel: round in the XY plane, its axle along Z, flat caps; texture in u >= 2."""
    positions, normals, uvs, triangles = [], [], [], []
    for side in (-1, 1):
        for i in range(segments + 1):
            a = 2 * math.pi * i / segments
            positions.append((radius * math.cos(a), radius * math.sin(a), side * width / 2))
            normals.append((math.cos(a), math.sin(a), 0.0))
            uvs.append((2 + i / segments, 0 if side < 0 else 1))
    row = segments + 1
    for i in range(segments):
        a, b = i, i + row
        triangles += [a, a + 1, b + 1, a, b + 1, b]
    for side in (-1, 1):
        centre = len(positions)
        positions.append((0.0, 0.0, side * width / 2))
        normals.append((0.0, 0.0, float(side)))
        uvs.append((3.5, 0.5))
        for i in range(segments):
            a = 2 * math.pi * i / segments
            positions.append((radius * math.cos(a), radius * math.sin(a), side * width / 2))
            normals.append((0.0, 0.0, float(side)))
            uvs.append((3.5 + 0.5 * math.cos(a), 0.5 + 0.5 * math.sin(a)))
        for i in range(segments):
            here, nxt = centre + 1 + i, centre + 1 + (i + 1) % segments
            triangles += [centre, nxt, here] if side > 0 else [centre, here, nxt]
    return positions, normals, uvs, triangles


def box(size):
    """A box centred on its origin, a face of its own per side; texture in u >= 2."""
    sx, sy, sz = (s / 2 for s in size)
    positions, normals, uvs, triangles = [], [], [], []
    for axis in range(3):
        for sign in (-1, 1):
            n = [0.0, 0.0, 0.0]
            n[axis] = float(sign)
            u_axis, v_axis = [a for a in range(3) if a != axis]
            first = len(positions)
            for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0.0, 0.0, 0.0]
                p[axis] = sign
                p[u_axis], p[v_axis] = du, dv
                positions.append((p[0] * sx, p[1] * sy, p[2] * sz))
                normals.append(tuple(n))
                uvs.append((2 + (du + 1) / 4, (dv + 1) / 2))
            quad = [first, first + 1, first + 2, first, first + 2, first + 3]
            # Wound so that the face points along its normal.
            if (sign > 0) != (axis == 1):
                quad = [first, first + 2, first + 1, first, first + 3, first + 2]
            triangles += quad
    return positions, normals, uvs, triangles


def euler(x, y, z):
    """The game's Euler rotation (degrees; yaw, then pitch, then roll) as [x, y, z, w]."""
    def axis(deg, ax):
        h = math.radians(deg) / 2
        q = [0.0, 0.0, 0.0, math.cos(h)]
        q[ax] = math.sin(h)
        return q

    def mul(a, b):
        ax, ay, az, aw = a
        bx, by, bz, bw = b
        return [aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
                aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz]

    return mul(mul(axis(y, 1), axis(x, 0)), axis(z, 2))


def film_animations(b, root, film, right):
    s = -1 if right else 1
    b.animation("StickerAppear",
                [(film, "translation", [0, 0.5], [(0, 0, 0.6 * s), (0, 0, 0)]),
                 (film, "rotation", [0], [euler(0, 0, 0)])],
                extras={"active": [{"node": film, "keys": [[0, True]]}]})
    b.animation("StickerDisappear",
                [(film, "translation", [0, 0.4, 1.2],
                  [(0, 0, 0), (-0.5, 0.3, 0.4 * s), (-3, 1.4, 2.5 * s)]),
                 (film, "rotation", [0, 0.4, 1.2],
                  [euler(0, 0, 0), euler(0, 20 * s, -8 * s), euler(0, 75 * s, -30 * s)])],
                extras={"active": [{"node": film, "keys": [[0, True], [1.2, False]]}]})


def model(car):
    b = GltfBuilder()
    n = car.name
    body = b.node("Body", b.mesh(n + " Body", *car.body(), "Car Body"))
    wheel = b.mesh(n + " Wheel", *cylinder(car.wheel, 0.45 * car.wheel / 0.62 * 0.9), "Tyre")
    for name, place in car.wheel_places().items():
        b.child(body, b.node(name, wheel, translation=place))
    for extra in car.extras:
        mesh = wheel if extra["shape"] == "wheel" else b.mesh(
            n + " " + extra["name"], *box(extra["size"]), extra["material"])
        b.child(body, b.node(extra["name"], mesh, translation=extra["at"],
                             rotation=extra.get("rotation")))
    for side, right in (("Right", True), ("Left", False)):
        b.node(side + " Side", b.mesh(f"{n} {side} Side", *car.flank(right, 0.01), "StickerFill"))
    for side, right in (("Right", True), ("Left", False)):
        root = b.node(side + " Film")
        film = b.node("Film", b.mesh(f"{n} {side} Film", *car.flank(right, 0.03), "StickerFilm"),
                      extras={"skinned": True})
        b.child(root, film)
        film_animations(b, root, film, right)
    return b


def smoke(name, x, z, seed):
    return {"name": name, "position": [x, 0.15, z], "rotation": [0, -90, 0], "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "duration": 1, "looping": True,
         "startLifetime": {"min": 1.2, "max": 1.8}, "startSpeed": {"min": 0.5, "max": 1.2},
         "startSize": {"min": 0.6, "max": 1.2}, "startColor": [0.85, 0.85, 0.85, 0.6],
         "endColor": [1, 1, 1, 0], "rateOverTime": 25, "maxParticles": 120,
         "simulationSpace": 1, "shape": 2, "radius": 0.3, "angle": 30, "seed": seed}]}


def hint(prefab, y, z):
    return {"name": "Swipe Hint", "position": [0, round(y, 3), round(z, 3)], "components": [
        {"type": "IndicatorHandle", "waitTimeBeforeIndicating": 1,
         "indicatorObject": prefab + "/Swipe Hint/Hand"}], "children": [
        {"name": "Hand", "active": False, "scale": [0.8, 0.8, 0.8],
         "components": [{"type": "BillBoard"}], "children": [
            {"name": "Picture", "rotation": [0, 180, 0], "components": [
                {"type": "MeshRenderer", "mesh": "@meshes/Hint",
                 "materials": ["@materials/Swipe Hint"]}]}]}]}


def prefabs(car):
    """The five prefab files of a car, by name."""
    n, m = car.name, "@models/" + car.name
    places = car.wheel_places()
    rear = round(-0.31 * car.length, 3)
    z = round(car.width / 2 - 0.25, 3)
    out = {
        n + " Body": {"name": n + " Body", "model": m, "node": "Body", "components": [
            {"type": "CarWheels", "wheels": [f"{n} Body/{w}" for w in places],
             "radius": car.wheel}],
            "children": [smoke("Tyre Smoke Right", rear, -z, 7),
                         smoke("Tyre Smoke Left", rear, z, 8)]},
    }
    for side in ("Right", "Left"):
        out[f"{n} {side} Side"] = {"name": f"{n} {side} Side", "model": m, "node": side + " Side"}
        name = f"{n} {side} Film"
        out[name] = {"name": name, "model": m, "node": side + " Film", "components": [
            {"type": "Animator", "controller": f"@controllers/{n} {side} Film",
             "applyRootMotion": False},
            {"type": "StickerRemover", "myStickerAnimator": name + "#Animator",
             "mySide": 1 if side == "Right" else 0}],
            "children": [hint(name, car.sticker_middle(),
                              (-1 if side == "Right" else 1) * (car.width / 2 + 1.0))]}
    return out


def cars():
    trim = "Car Trim"
    return [
        Car("Hatchback", 8.4, 3.6, 3.0, beltline=0.56, tumblehome=0.25,
            profile=[[0, 0.62], [0.06, 0.72], [0.14, 0.95], [0.55, 1.0], [0.72, 0.92],
                     [0.8, 0.66], [1, 0.6]], area=[-1.7, 0.62, 1.7, 1.6]),
        Car("Saloon", 9.2, 3.7, 2.9, clearance=0.11, tumblehome=0.28,
            profile=[[0, 0.66], [0.12, 0.68], [0.24, 0.96], [0.56, 1.0], [0.7, 0.9],
                     [0.78, 0.66], [1, 0.62]], area=[-1.8, 0.56, 1.8, 1.5]),
        Car("Coupe", 9.0, 3.7, 2.6, clearance=0.1, tumblehome=0.3,
            profile=[[0, 0.64], [0.1, 0.7], [0.26, 0.95], [0.48, 1.0], [0.6, 0.9], [0.72, 0.62],
                     [1, 0.58]], area=[-1.9, 0.5, 1.9, 1.36]),
        Car("Estate", 9.4, 3.7, 3.0, tumblehome=0.22,
            profile=[[0, 0.92], [0.04, 0.97], [0.6, 1.0], [0.72, 0.9], [0.8, 0.66], [1, 0.6]],
            area=[-1.8, 0.6, 1.8, 1.55]),
        Car("Pickup", 9.6, 3.8, 3.3, beltline=0.58, clearance=0.16, tumblehome=0.2,
            stations=48, wheel=0.7,
            profile=[[0, 0.63], [0.44, 0.63], [0.47, 0.97], [0.66, 1.0], [0.74, 0.7],
                     [1, 0.64]], area=[-2.0, 0.8, 2.0, 1.84],
            extras=[{"name": "Roll Bar", "shape": "box", "size": [0.2, 0.7, 3.4],
                     "at": [-0.6, 2.4, 0], "material": trim}]),
        Car("Taxi", 9.2, 3.7, 2.95, clearance=0.11, tumblehome=0.26,
            profile=[[0, 0.65], [0.1, 0.68], [0.22, 0.96], [0.58, 1.0], [0.7, 0.9],
                     [0.79, 0.66], [1, 0.62]], area=[-1.8, 0.58, 1.8, 1.52],
            extras=[{"name": "Taxi Sign", "shape": "box", "size": [1.2, 0.4, 0.6],
                     "at": [0.2, 3.15, 0], "material": "Taxi Sign"}]),
        Car("Sports Car", 9.6, 3.9, 2.3, clearance=0.08, tumblehome=0.35, wheel=0.6,
            profile=[[0, 0.62], [0.12, 0.66], [0.3, 0.95], [0.45, 1.0], [0.56, 0.88],
                     [0.68, 0.62], [1, 0.58]], area=[-1.9, 0.42, 1.9, 1.2],
            extras=[{"name": "Spoiler", "shape": "box", "size": [0.6, 0.1, 3.6],
                     "at": [-4.5, 1.75, 0], "material": trim}]),
        Car("Van", 10.0, 3.9, 4.0, beltline=0.45, clearance=0.1, tumblehome=0.08, wheel=0.66,
            profile=[[0, 0.96], [0.03, 1.0], [0.82, 1.0], [0.9, 0.78], [0.94, 0.6],
                     [1, 0.55]], area=[-2.0, 0.8, 2.0, 1.75]),
        Car("Off-Roader", 9.0, 3.9, 3.8, beltline=0.52, clearance=0.2, tumblehome=0.1,
            wheel=0.8, profile=[[0, 0.98], [0.03, 1.0], [0.7, 1.0], [0.76, 0.74], [1, 0.7]],
            area=[-1.8, 1.05, 1.8, 1.9],
            extras=[{"name": "Spare Wheel", "shape": "wheel", "at": [-4.75, 1.9, 0],
                     "rotation": euler(0, 90, 0)},
                    {"name": "Roof Rack", "shape": "box", "size": [4.0, 0.15, 3.0],
                     "at": [-0.6, 3.9, 0], "material": trim}]),
        Car("Classic", 8.8, 3.4, 3.1, beltline=0.5, clearance=0.14, tumblehome=0.3,
            profile=[[0, 0.6], [0.1, 0.66], [0.2, 0.8], [0.3, 0.97], [0.45, 1.0], [0.6, 0.95],
                     [0.68, 0.75], [0.78, 0.64], [1, 0.58]], area=[-1.6, 0.7, 1.6, 1.45],
            extras=[{"name": "Front Bumper", "shape": "box", "size": [0.25, 0.3, 3.6],
                     "at": [4.45, 0.6, 0], "material": trim},
                    {"name": "Rear Bumper", "shape": "box", "size": [0.25, 0.3, 3.6],
                     "at": [-4.45, 0.6, 0], "material": trim}]),
        Car("Bus", 12.0, 3.9, 4.4, beltline=0.45, clearance=0.08, tumblehome=0.04, wheel=0.7,
            stations=48, profile=[[0, 0.97], [0.02, 1.0], [0.98, 1.0], [1, 0.95]],
            area=[-2.0, 0.9, 2.0, 1.9]),
    ]
