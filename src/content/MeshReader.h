#pragma once

namespace tarnwick {

class ContentRegistry;
class JsonValue;

// Reads assets/content/meshes.json: meshes made in code from a few shapes, by name.
//
//     {"meshes": [
//        {"name": "Hatchback Body", "shape": "carBody", "length": 8.4, "width": 3.6,
//         "height": 3, "stickerArea": [-1.6, 0.62, 1.6, 1.6]},
//        {"name": "Hatchback Right Side", "shape": "sidePatch", "body": "Hatchback Body",
//         "side": "right"},
//        {"name": "Hatchback Right Film", "shape": "film", "body": "Hatchback Body",
//         "side": "right"},
//        {"name": "Crate", "shape": "box", "size": [1, 2, 1]},
//        {"name": "Hint", "shape": "quad", "size": [1, 1]},
//        {"name": "Wheel", "shape": "sphere", "diameter": 1.2, "rings": 6, "segments": 12}]}
//
// "carBody" takes the fields of CarBodyShape. "sidePatch" (a sticker surface) and "film" are
// patches over the sticker area of a body named earlier in the file, on its "right" or "left"
// flank, `offset` outside it (0.01 for a surface and 0.03 for a film unless given), made of
// `columns` x `rows` cells. "box" and "quad" take a size, "sphere" a diameter, rings and
// segments. Every mesh has normals and texture coordinates.
class MeshReader {
public:
    static void Read(const JsonValue& root, ContentRegistry& registry);
};

}  // namespace tarnwick
