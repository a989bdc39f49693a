#!/usr/bin/env python3
"""Makes the game's generated content under assets/: the car models (glTF), their prefabs and
the car list; the paint and sticker pictures (PNG) and the colours, stickers, outline sprites
and shop lists that use them. Run by `make content`; its output is committed, so the game needs
nothing of this to start. Running it again gives the same files.

Files the content shares with hand-written entries (colours, stickers, sprites, shop lists,
materials) are merged: the tool's entries are put in by name, keeping keys it does not write,
and every other entry stays as it was, in its place."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import car_models  # noqa: E402

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                       "assets"))


def path(*parts):
    return os.path.join(ASSETS, *parts)


def write_json(file, document, compact_lists=False):
    text = json.dumps(document, indent=2, ensure_ascii=False)
    with open(path(file), "w") as f:
        f.write(text + "\n")


def write_cars():
    os.makedirs(path("models"), exist_ok=True)
    cars = car_models.cars()
    for car in cars:
        with open(path("models", car.name + ".glb"), "wb") as f:
            f.write(car_models.model(car).glb())
        for name, prefab in car_models.prefabs(car).items():
            write_json(os.path.join("prefabs", name + ".json"), prefab)
    entries = [{"name": "In The Paint Shop", "sprayCameraZoomPos": [0.0, 4.0, -27.0]}]
    for car in cars:
        n = car.name
        entries.append({"name": n, "sprayCameraZoomPos": car.camera(),
                        "_carTemplate": f"@prefabs/{n} Body",
                        "_carFilledRightSideTemplate": f"@prefabs/{n} Right Side",
                        "_carFilledLeftSideTemplate": f"@prefabs/{n} Left Side",
                        "_carAnimatedRightSideTemplate": f"@prefabs/{n} Right Film",
                        "_carAnimatedLeftSideTemplate": f"@prefabs/{n} Left Film"})
    write_json("content/cars.json", {"cars": entries})
    return [car.name for car in cars]


def main():
    names = write_cars()
    print("cars:", ", ".join(names))


if __name__ == "__main__":
    main()
