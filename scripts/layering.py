#!/usr/bin/env python3
"""Checks which folders of src/ and tests/ include which.

Every file belongs to a folder (src/platform/<sub>, src/<game folder>, src/content, src/app,
src/testing, tests/<sub>), and every folder to a layer of the table below. An include is
wrong when its file's layer may not use the included file's layer; a circle is a set of
folders that reach each other through their includes. Both are printed, and the exit code is
1 when there is any.

    scripts/layering.py [--root DIR] [--only FOLDER ...] [--quiet]

--only checks the includes made from the folders given (a folder stands for the folders
below it too, so `platform` is every src/platform/<sub>) and the circles among them.
"""

import argparse
import collections
import os
import re
import sys

# Layers from the bottom up: a layer's folders, and the layers it may use besides its own.
# A folder of the table ending in /* stands for each folder below it.
LAYERS = [
    ("engine", ["platform/*"], []),
    ("backends", ["platform/local", "platform/sdl", "platform/gl"], ["engine"]),
    ("doubles", ["testing"], ["engine"]),
    ("game", ["core", "data", "gameplay", "presentation", "economy", "services"], ["engine"]),
    ("content", ["content"], ["engine", "game"]),
    ("app", ["app"], ["engine", "backends", "game", "content"]),
    ("test support", ["tests/support"],
     ["engine", "backends", "doubles", "game", "content", "app"]),
    ("engine tests", ["tests/platform"], ["engine", "backends", "doubles", "test support"]),
    ("tests", ["tests/*"], ["engine", "backends", "doubles", "game", "content", "app",
                            "test support"]),
]

# Headers made by the build, and the folder whose library makes them.
GENERATED = {"SourceAssets.h": "content"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".cpp")


def folder_of_path(path):
    """The folder of a file given from the root, e.g. src/platform/gl/GlRenderer.cpp."""
    parts = path.split("/")
    if len(parts) < 3 or parts[0] not in ("src", "tests"):
        return None
    if parts[:2] == ["src", "platform"] and len(parts) > 3:
        return "platform/" + parts[2]
    if parts[0] == "src":
        return parts[1]
    return "tests/" + parts[1]


def folder_of_include(root, name):
    """The folder of an included header, found under src/ or tests/ as the build finds it."""
    if name in GENERATED:
        return GENERATED[name]
    for top in ("src", "tests"):
        if os.path.isfile(os.path.join(root, top, name)):
            return folder_of_path(top + "/" + name)
    return None


def layer_of(folder):
    """The first layer of the table that names the folder, or None."""
    for name, folders, _ in LAYERS:
        for pattern in folders:
            if pattern == folder:
                return name
    for name, folders, _ in LAYERS:
        for pattern in folders:
            if pattern.endswith("/*") and folder.startswith(pattern[:-1]):
                return name
    return None


def may_use(layer, other):
    if layer == other:
        return True
    for name, _, uses in LAYERS:
        if name == layer:
            return other in uses
    return False


def read_includes(root):
    """(file, line number, including folder, included folder, header) for every include."""
    found = []
    for top in ("src", "tests"):
        for directory, _, files in os.walk(os.path.join(root, top)):
            for file in sorted(files):
                if not file.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(directory, file), root)
                source = folder_of_path(path)
                if source is None:
                    continue
                with open(os.path.join(root, path), encoding="utf-8") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = folder_of_include(root, match.group(1))
                        if target is not None and target != source:
                            found.append((path, number, source, target, match.group(1)))
    return found


def within(folder, only):
    return not only or any(folder == o or folder.startswith(o + "/") for o in only)


def circles(edges):
    """The strongly connected sets of more than one folder (Tarjan's algorithm)."""
    graph = collections.defaultdict(set)
    for source, target in edges:
        graph[source].add(target)
        graph.setdefault(target, set())
    index, low, stack, on_stack, result = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph[node]):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 1:
                result.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(result)


def check(root, only, quiet):
    includes = [i for i in read_includes(root) if within(i[2], only)]
    faults = 0

    wrong = collections.defaultdict(list)
    for path, number, source, target, header in includes:
        layer, other = layer_of(source), layer_of(target)
        if layer is None or other is None:
            wrong[(source, target)].append(f"{path}:{number}: {header} (a folder of no layer)")
        elif not may_use(layer, other):
            wrong[(source, target)].append(f"{path}:{number}: {header}")
    for (source, target), lines in sorted(wrong.items()):
        layer, other = layer_of(source), layer_of(target)
        print(f"{source} -> {target}: {len(lines)} include(s), {layer} may not use {other}")
        faults += len(lines)
        if not quiet:
            for line in lines:
                print(f"    {line}")

    inside = [i for i in includes if within(i[3], only)]
    pairs = collections.defaultdict(list)
    for path, number, source, target, header in inside:
        pairs[(source, target)].append(f"{path}:{number}: {header}")
    for group in circles(pairs.keys()):
        faults += 1
        print("circle: " + " <-> ".join(group))
        for (source, target), lines in sorted(pairs.items()):
            if source in group and target in group:
                print(f"    {source} -> {target}: {len(lines)} include(s)")
                if not quiet:
                    for line in lines:
                        print(f"        {line}")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--only", nargs="*", default=[])
    parser.add_argument("--quiet", action="store_true", help="counts only, no file lines")
    args = parser.parse_args()
    only = [o.strip("/") for o in args.only]
    faults = check(os.path.abspath(args.root), only, args.quiet)
    if faults:
        print(f"layering: {faults} fault(s)")
        return 1
    print("layering: every include points down, no circles")
    return 0


if __name__ == "__main__":
    sys.exit(main())
