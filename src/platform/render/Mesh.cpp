/*
 * Checks that a mesh's lists fit together before they are indexed; normals and uv may be left
 * empty, and no triangles also passes.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace tarnwick {

bool Mesh::Valid() const {
    if (triangles.size() % 3 != 0) return false;
    if (!normals.empty() && normals.size() != vertices.size()) return false;
    if (!uv.empty() && uv.size() != vertices.size()) return false;
    return std::all_of(triangles.begin(), triangles.end(),
                       [&](uint32_t index) { return index < vertices.size(); });
}

}  // namespace tarnwick
