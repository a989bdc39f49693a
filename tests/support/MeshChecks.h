#pragma once

#include <cmath>
#include <cstddef>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

namespace tarnwick {

// The triangles, other than those without area, whose winding disagrees with the normals of
// their corners: (b - a) x (c - a) must point the way the corners' normals do. Empty when all
// agree; otherwise names the first few.
inline std::string TrianglesFacingInward(const Mesh& mesh) {
    std::string wrong;
    int named = 0;
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const uint32_t a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        const Vector3 face = Vector3::Cross(mesh.vertices[b] - mesh.vertices[a],
                                            mesh.vertices[c] - mesh.vertices[a]);
        if (face.SqrMagnitude() < 1e-12f) continue;
        const Vector3 normals = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        if (Vector3::Dot(face, normals) > 0.0f) continue;
        if (named++ < 5) wrong += "triangle " + std::to_string(i / 3) + " ";
    }
    return wrong;
}

// Every normal has length 1.
inline bool NormalsAreUnit(const Mesh& mesh) {
    for (const Vector3& normal : mesh.normals) {
        if (std::abs(normal.Magnitude() - 1.0f) > 1e-4f) return false;
    }
    return mesh.normals.size() == mesh.vertices.size();
}

}  // namespace tarnwick
