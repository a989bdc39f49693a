#!/usr/bin/env python3
"""Writes the small glTF files the content tests read (tests/content/models/): one good model
and one of each fault the loader must name."""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gltf_builder import GltfBuilder  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "content", "models")

QUAD = dict(positions=[(0, 0, 0), (2, 0, 0), (2, 1, 0), (0, 1, 0)],
            normals=[(0, 0, -1)] * 4, uvs=[(0, 0), (1, 0), (1, 1), (0, 1)],
            indices=[0, 2, 1, 0, 3, 2])


def tiny_car(uvs=True):
    b = GltfBuilder()
    body_mesh = b.mesh("Tiny Body", QUAD["positions"], QUAD["normals"],
                       QUAD["uvs"] if uvs else None, QUAD["indices"], "Car Body")
    wheel_mesh = b.mesh("Tiny Wheel", QUAD["positions"][:3], QUAD["normals"][:3],
                        QUAD["uvs"][:3], [0, 1, 2], "Tyre")
    film_mesh = b.mesh("Tiny Film", QUAD["positions"], QUAD["normals"], QUAD["uvs"],
                       QUAD["indices"], "StickerFilm")
    body = b.node("Body", body_mesh)
    half = math.sqrt(0.5)
    wheel = b.node("Wheel", wheel_mesh, translation=(1.5, 0.4, -1), rotation=(0, half, 0, half),
                   scale=(0.5, 0.5, 0.25))
    b.child(body, wheel)
    film_root = b.node("Right Film")
    film = b.node("Film", film_mesh, extras={"skinned": True})
    b.child(film_root, film)
    b.animation("StickerAppear", [(film, "translation", [0, 0.5], [(0, 0, -0.6), (0, 0, 0)])],
                extras={"active": [{"node": film, "keys": [[0, True]]}]})
    b.animation("StickerDisappear",
                [(film, "translation", [0, 1], [(0, 0, 0), (-3, 1, -2)]),
                 (film, "rotation", [0, 1], [(0, 0, 0, 1), (0, -half, 0, half)])],
                extras={"active": [{"node": film, "keys": [[0, True], [1, False]]}]})
    return b


def write(name, data):
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(os.path.join(OUT, name), mode) as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("Tiny Car.gltf", tiny_car().gltf())
    write("Tiny Car.glb", tiny_car().glb())
    glb = tiny_car().glb()
    write("Cut Short.glb", glb[: len(glb) // 2])
    write("No Uv.gltf", tiny_car(uvs=False).gltf())
    write("Missing Buffer.gltf", tiny_car().gltf(uri="Missing Buffer.bin"))
    # The buffer is declared and embedded a quarter as long as the accessors need.
    doc = json.loads(tiny_car().gltf())
    doc["buffers"][0]["byteLength"] = len(tiny_car().data) // 4
    b = tiny_car()
    import base64
    doc["buffers"][0]["uri"] = ("data:application/octet-stream;base64," +
                                base64.b64encode(bytes(b.data[: len(b.data) // 4])).decode())
    write("Past The End.gltf", json.dumps(doc, indent=1))


if __name__ == "__main__":
    main()
