#include "platform/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnwick {

Mesh SphereMesh(int rings, int segments, std::string name) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    Mesh mesh(std::move(name));
    const float pi = std::numbers::pi_v<float>;
    for (int ring = 0; ring <= rings; ++ring) {
        const float v = static_cast<float>(ring) / rings;
        const float latitude = (v - 0.5f) * pi;
        for (int segment = 0; segment <= segments; ++segment) {
            const float u = static_cast<float>(segment) / segments;
            const float longitude = u * 2.0f * pi;
            Vector3 normal{std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                           std::cos(latitude) * std::sin(longitude)};
            mesh.vertices.push_back(normal * 0.5f);
            mesh.normals.push_back(normal);
            mesh.uv.push_back({u, v});
        }
    }
    const auto at = [&](int ring, int segment) {
        return static_cast<uint32_t>(ring * (segments + 1) + segment);
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            mesh.triangles.insert(
                mesh.triangles.end(),
                {at(ring, segment), at(ring + 1, segment), at(ring + 1, segment + 1),
                 at(ring, segment), at(ring + 1, segment + 1), at(ring, segment + 1)});
        }
    }
    return mesh;
}

}  // namespace tarnwick
