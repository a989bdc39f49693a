#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace tinygltf {
class Model;
}

namespace tarnwick {

class ContentRegistry;

// Reads one glTF model (.gltf with its buffers, or .glb) into the registry:
//
// - each mesh (its primitives' triangles merged; positions, normals and the first texture
//   coordinates, all floats) under the mesh's own name, drawn with its first primitive's
//   material;
// - the node tree (names, translation, rotation, scale; a node's extras {"skinned": true} make
//   it a skinned renderer) as a GltfModel named after the file, which scene and prefab files
//   build objects from;
// - each animation (translation, rotation and scale channels, linear or step, plus active flags
//   in its extras: {"active": [{"node": 3, "keys": [[0, true], [1.2, false]]}]}) as the clip
//   "<model> <root node> <animation>", its paths from the top-level node it animates; and per
//   such node the animator controller "<model> <root node>", a state per animation named like
//   it, the first the default (extras {"loop": true} make a state loop).
//
// Coordinates are the game's: front towards +X, up +Y, the right flank facing -Z. The model's
// JSON is checked (GltfJsonCheck) before tinygltf reads it, and every accessor against the
// bytes its buffer holds before anything is copied. A file that cannot be read (cut short, a
// number that is no index or count, a buffer missing, an accessor reaching outside its buffer,
// no texture coordinates, more than kMostTriangles triangles...) is one ContentError naming the
// file and the field; nothing of it reaches the registry then.
class GltfReader {
public:
    static constexpr std::size_t kMostTriangles = 200000;
    // Vertices and animation keys, counted as often as they are copied (once per primitive or
    // channel that names their accessor).
    static constexpr std::size_t kMostVertices = 3 * kMostTriangles;
    static constexpr std::size_t kMostKeys = 200000;

    static void Read(const std::filesystem::path& file, ContentRegistry& registry);
    // The file's bytes given: `file` names it in messages and its folder is where a .gltf's
    // buffers are looked for.
    static void Read(const std::filesystem::path& file, std::string_view bytes,
                     ContentRegistry& registry);

private:
    // tinygltf's parse of the checked bytes; its refusal, or anything it throws, is one
    // ContentError naming the file.
    static void Load(const std::filesystem::path& file, std::string_view bytes,
                     tinygltf::Model& source);
};

}  // namespace tarnwick
