"""A small glTF 2.0 writer: meshes, a node tree, animations; written as .glb or as .gltf with
its buffer embedded or beside it. Only what the game reads: float positions, normals and
texture coordinates, 32-bit indices, linear keys."""

import base64
import json
import struct


class GltfBuilder:
    def __init__(self):
        self.nodes = []
        self.meshes = []
        self.materials = []
        self.accessors = []
        self.views = []
        self.animations = []
        self.data = bytearray()

    def _view(self, blob):
        while len(self.data) % 4:
            self.data.append(0)
        self.views.append({"buffer": 0, "byteOffset": len(self.data), "byteLength": len(blob)})
        self.data += blob
        return len(self.views) - 1

    def _floats(self, rows, kind):
        flat = [float(x) for row in rows for x in (row if isinstance(row, (list, tuple)) else [row])]
        view = self._view(struct.pack("<%df" % len(flat), *flat))
        accessor = {"bufferView": view, "componentType": 5126, "count": len(rows), "type": kind}
        if kind == "VEC3" and rows:
            accessor["min"] = [min(r[i] for r in rows) for i in range(3)]
            accessor["max"] = [max(r[i] for r in rows) for i in range(3)]
        if kind == "SCALAR" and rows:
            accessor["min"] = [min(rows)]
            accessor["max"] = [max(rows)]
        self.accessors.append(accessor)
        return len(self.accessors) - 1

    def material(self, name):
        for i, m in enumerate(self.materials):
            if m["name"] == name:
                return i
        self.materials.append({"name": name})
        return len(self.materials) - 1

    def mesh(self, name, positions, normals, uvs, indices, material):
        attributes = {"POSITION": self._floats(positions, "VEC3")}
        if normals is not None:
            attributes["NORMAL"] = self._floats(normals, "VEC3")
        if uvs is not None:
            attributes["TEXCOORD_0"] = self._floats(uvs, "VEC2")
        view = self._view(struct.pack("<%dI" % len(indices), *indices))
        self.accessors.append({"bufferView": view, "componentType": 5125,
                               "count": len(indices), "type": "SCALAR"})
        primitive = {"attributes": attributes, "indices": len(self.accessors) - 1,
                     "material": self.material(material)}
        self.meshes.append({"name": name, "primitives": [primitive]})
        return len(self.meshes) - 1

    def node(self, name, mesh=None, translation=None, rotation=None, scale=None, extras=None):
        node = {"name": name}
        if mesh is not None:
            node["mesh"] = mesh
        if translation is not None:
            node["translation"] = [float(x) for x in translation]
        if rotation is not None:
            node["rotation"] = [float(x) for x in rotation]
        if scale is not None:
            node["scale"] = [float(x) for x in scale]
        if extras:
            node["extras"] = extras
        self.nodes.append(node)
        return len(self.nodes) - 1

    def child(self, parent, child):
        self.nodes[parent].setdefault("children", []).append(child)

    def animation(self, name, channels, extras=None):
        """channels: (node, "translation" | "rotation" | "scale", times, values)."""
        animation = {"name": name, "channels": [], "samplers": []}
        for node, path, times, values in channels:
            kind = "VEC4" if path == "rotation" else "VEC3"
            animation["samplers"].append({"input": self._floats(times, "SCALAR"),
                                          "output": self._floats(values, kind),
                                          "interpolation": "LINEAR"})
            animation["channels"].append({"sampler": len(animation["samplers"]) - 1,
                                          "target": {"node": node, "path": path}})
        if extras:
            animation["extras"] = extras
        self.animations.append(animation)

    def document(self, uri=None):
        children = {c for n in self.nodes for c in n.get("children", [])}
        roots = [i for i in range(len(self.nodes)) if i not in children]
        doc = {"asset": {"version": "2.0", "generator": "Tarnwick content tool"},
               "scene": 0, "scenes": [{"nodes": roots}], "nodes": self.nodes,
               "meshes": self.meshes, "materials": self.materials, "accessors": self.accessors,
               "bufferViews": self.views,
               "buffers": [{"byteLength": len(self.data)}]}
        if self.animations:
            doc["animations"] = self.animations
        if uri is not None:
            doc["buffers"][0]["uri"] = uri
        return doc

    def glb(self):
        text = json.dumps(self.document(), separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        binary = bytes(self.data) + b"\0" * (-len(self.data) % 4)
        total = 12 + 8 + len(text) + 8 + len(binary)
        return (struct.pack("<III", 0x46546C67, 2, total) +
                struct.pack("<II", len(text), 0x4E4F534A) + text +
                struct.pack("<II", len(binary), 0x004E4942) + binary)

    def gltf(self, uri=None):
        """As text; the buffer embedded unless a uri for it is given."""
        if uri is None:
            uri = "data:application/octet-stream;base64," + base64.b64encode(self.data).decode()
        return json.dumps(self.document(uri), indent=1)
