#!/usr/bin/env python3
"""Makes the game's generated content under assets/: the car models (glTF), their prefabs and
the car list; the paint shop's props (the paint can, the laser head and the spotlight's light
on the floor, see shop_props.py); the paint and sticker pictures (PNG) and the colours,
stickers, outline sprites and shop lists that use them; the treasure room's model, pictures and
materials; the interface's icons (PNG). Run by `make content`; its output is committed, so the
game needs nothing of this to start. Running it again gives the same files.

Files the content shares with hand-written entries (colours, stickers, sprites, shop lists,
materials) are merged: the tool's entries are put in by name, keeping keys it does not write,
and every other entry stays as it was, in its place."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import car_models  # noqa: E402
import icons  # noqa: E402
import paint_content  # noqa: E402
import pictures  # noqa: E402
import shop_props  # noqa: E402
import treasure_room  # noqa: E402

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
        # The garage picture is drawn by the game itself (tarnwick --render-car-pictures), so a
        # car that has none yet is listed without one until the next pass.
        view = {"garageView": f"@sprites/{n} Garage"} if os.path.exists(
            path("textures", n + " Garage.png")) else {}
        entries.append({"name": n, **view, "sprayCameraZoomPos": car.camera(),
                        "_carTemplate": f"@prefabs/{n} Body",
                        "_carFilledRightSideTemplate": f"@prefabs/{n} Right Side",
                        "_carFilledLeftSideTemplate": f"@prefabs/{n} Left Side",
                        "_carAnimatedRightSideTemplate": f"@prefabs/{n} Right Film",
                        "_carAnimatedLeftSideTemplate": f"@prefabs/{n} Left Film"})
    write_json("content/cars.json", {"cars": entries})
    return [car.name for car in cars]


def write_picture(name, rows):
    size = len(rows)
    with open(path("textures", name + ".png"), "wb") as f:
        f.write(pictures.png(len(rows[0]) // 4, size, rows))


def read_json(file):
    with open(path(file)) as f:
        return json.load(f)


WIDTH = 100


def packed(items, first, indent):
    """The items joined by ", " in lines of at most WIDTH, the first line after `first`."""
    lines, line = [], first
    for i, item in enumerate(items):
        piece = item + ("," if i + 1 < len(items) else "")
        if len(line) + 1 + len(piece) > WIDTH and line.strip():
            lines.append(line)
            line = " " * indent + piece
        else:
            line = line + (" " if line.strip() and not line.endswith(("[", "{")) else "") + piece
    lines.append(line)
    return "\n".join(lines)


def entry_text(entry, indent):
    pairs = []
    for key, value in entry.items():
        text = f"{json.dumps(key)}: {json.dumps(value, ensure_ascii=False)}"
        if len(text) > WIDTH - indent - 1 and isinstance(value, list):
            items = [json.dumps(v) for v in value]
            text = packed(items, f"{json.dumps(key)}: [", indent + 2) + "]"
        pairs.append(text)
    out, line = [], " " * indent + "{"
    for i, pair in enumerate(pairs):
        piece = pair + ("," if i + 1 < len(pairs) else "}")
        first = pair.split("\n")[0]
        if len(line) + 1 + len(first) > WIDTH and line.strip() != "{":
            out.append(line)
            line = " " * (indent + 1) + piece
        else:
            line = line + ("" if line.endswith("{") else " ") + piece
        if "\n" in piece:
            head, tail = line.rsplit("\n", 1)
            out.append(head)
            line = tail
    out.append(line)
    return "\n".join(out)


def write_entries(file, document):
    """Each entry of each list on lines of its own, as the hand-written files have them."""
    parts = []
    for key, value in document.items():
        if isinstance(value, list) and value and isinstance(value[0], dict):
            lines = ",\n".join(entry_text(entry, 4) for entry in value)
            parts.append(f"  {json.dumps(key)}: [\n{lines}\n  ]")
        else:
            parts.append(f"  {json.dumps(key)}: {json.dumps(value, ensure_ascii=False)}")
    with open(path(file), "w") as f:
        f.write("{\n" + ",\n".join(parts) + "\n}\n")


def merge(entries, name, fields, new_fields=None):
    """Puts the fields into the entry of that name, or appends one with the new fields too."""
    for entry in entries:
        if entry.get("name") == name:
            entry.update(fields)
            return
    entries.append({"name": name, **(new_fields or {}), **fields})


def append_entries(file, key, entries):
    """Appends the entries the file does not name yet to its list, leaving every line that is
    there as it is (others add fields to those entries)."""
    with open(path(file)) as f:
        text = f.read()
    have = {entry["name"] for entry in json.loads(text)[key]}
    more = [entry_text({"name": name, **fields}, 4) for name, fields in entries
            if name not in have]
    if not more:
        return
    end = text.rstrip().rstrip("}").rstrip()
    assert end.endswith("]"), file
    body = end[:-1].rstrip()
    text = body + ",\n" + ",\n".join(more) + "\n  ]\n}\n"
    with open(path(file), "w") as f:
        f.write(text)


def put_entries(file, key, entries):
    """Writes each entry over the one of its name, in its place, or appends it; every other
    line stays as it is."""
    for name, fields in entries:
        with open(path(file)) as f:
            text = f.read()
        start = text.find("{" + json.dumps("name") + ": " + json.dumps(name))
        if start < 0:
            append_entries(file, key, [(name, fields)])
            continue
        depth, quoted, end = 0, False, start
        for end in range(start, len(text)):
            c = text[end]
            if quoted:
                quoted = c != '"' or text[end - 1] == "\\"
            elif c == '"':
                quoted = True
            elif c in "{[":
                depth += 1
            elif c in "}]":
                depth -= 1
                if depth == 0:
                    break
        line_start = text.rfind("\n", 0, start) + 1
        indent = start - line_start
        entry = entry_text({"name": name, **fields}, indent)[indent:]
        with open(path(file), "w") as f:
            f.write(text[:start] + entry + text[end + 1:])


def append_missing(names, more):
    names += [n for n in more if n not in names]


def write_props():
    """The paint shop's can and laser head, and the spotlight's pool of light."""
    for name, make in shop_props.MODELS.items():
        with open(path("models", name + ".glb"), "wb") as f:
            f.write(make().glb())
    for name, make in shop_props.PICTURES.items():
        write_picture(name, make())
    return list(shop_props.MODELS)


def write_paint():
    os.makedirs(path("textures"), exist_ok=True)
    for name, make in {**paint_content.MASKS, **paint_content.PREMIUM}.items():
        write_picture(name, make())
    write_picture("Tap Hint", pictures.tap_hint())
    sprites = read_json("content/sprites.json")
    stickers = read_json("content/stickers.json")
    for name in pictures.STICKERS:
        uv = paint_content.outline(name)
        for kind, rows in pictures.sticker_pictures(uv).items():
            write_picture(f"{name} {kind}", rows)
        merge(sprites["sprites"], name + " Outline", {"texture": f"@textures/{name} Edge",
                                                      "uv": uv})
        fields, new = paint_content.sticker_entry(name)
        merge(stickers["stickers"], name, fields, new)
    write_entries("content/sprites.json", sprites)
    write_entries("content/stickers.json", stickers)

    append_entries("content/colors.json", "colors",
                   paint_content.CAR_COLORS + paint_content.STICKER_COLORS)

    shop = read_json("content/shop.json")
    car_colors = [n for n, _ in paint_content.CAR_COLORS]
    sticker_colors = [n for n, _ in paint_content.STICKER_COLORS]
    for key, names in (("_carColorsIndices", car_colors), ("_carColors", car_colors),
                       ("_stickerColorsIndices", sticker_colors),
                       ("_stickerColors", sticker_colors),
                       ("_stickersIndices", list(pictures.STICKERS)),
                       ("_stickers", list(pictures.STICKERS))):
        append_missing(shop[key], names)
    with open(path("content/shop.json"), "w") as f:
        f.write("{\n" + ",\n".join(packed([json.dumps(n) for n in v], f"  {json.dumps(k)}: [", 4)
                                    + "]" for k, v in shop.items()) + "\n}\n")
    return car_colors, sticker_colors


def write_treasure_room():
    with open(path("models", "Treasure Room.glb"), "wb") as f:
        f.write(treasure_room.model().glb())
    for name, rows in treasure_room.textures().items():
        write_picture(name, rows)
    put_entries("content/materials.json", "materials", treasure_room.MATERIALS)


def write_icons():
    for name, make in icons.ICONS.items():
        write_picture(name, make())
    return list(icons.ICONS)


def main():
    names = write_cars()
    print("cars:", ", ".join(names))
    print("props:", ", ".join(write_props()))
    car_colors, sticker_colors = write_paint()
    print("car colours:", ", ".join(car_colors))
    print("sticker colours:", ", ".join(sticker_colors))
    print("stickers:", ", ".join(pictures.STICKERS))
    write_treasure_room()
    print("treasure room: a chest, its lid and coins, the room")
    print("icons:", ", ".join(write_icons()))


if __name__ == "__main__":
    main()
