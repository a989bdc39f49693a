#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Identity.h"

namespace tarnwick {

// Triangle geometry in mesh space: parallel lists of vertex positions, normals and the first
// set of texture coordinates, and three vertex indices per triangle. Whoever changes the lists
// calls Changed, so the renderer knows to upload again.
class Mesh {
public:
    explicit Mesh(std::string name = "") : name(std::move(name)) {}

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;

    std::size_t triangleCount() const { return triangles.size() / 3; }
    bool hasUv() const { return !vertices.empty() && uv.size() == vertices.size(); }
    // Every index names a vertex and the lists agree in length.
    bool Valid() const;

    void Changed() { ++version_; }
    uint64_t version() const { return version_; }
    // Never the same for two meshes, even one built where another was: what a cache of a
    // mesh's derived data checks beside the version.
    const Identity& identity() const { return identity_; }

private:
    uint64_t version_ = 1;
    Identity identity_;
};

}  // namespace tarnwick
