/*
 * Builds sphere, box and quad meshes with normals, texture coordinates and consistent winding. The
 * box and the quad are put together from flat faces by AddFace, which settles the winding from the
 * normal, while the sphere is a grid of rings and segments whose index order is fixed. Each
 * function returns a new mesh that the caller owns.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnwick {

namespace {

// A flat face: the centre plus or minus the two half edges, with uv (0, 0) to (1, 1) along
// `right` and `up`, wound to face along `normal`.
void AddFace(Mesh& mesh, Vector3 centre, Vector3 right, Vector3 up, Vector3 normal) {
    // Indices count from the vertices already in the mesh, so faces can be added one after
    // another.
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    const Vector3 corners[] = {centre - right - up, centre + right - up, centre + right + up,
                               centre - right + up};
    const Vector2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        mesh.vertices.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uv.push_back(uvs[i]);
    }
    // The order 0, 1, 2 winds along right x up. For a quad of positive size that is +Z while its
    // normal is -Z, so the second branch swaps two indices of each triangle.
    if (Vector3::Dot(Vector3::Cross(right, up), normal) > 0.0f) {
        mesh.triangles.insert(mesh.triangles.end(),
                              {first, first + 1, first + 2, first, first + 2, first + 3});
    } else {
        mesh.triangles.insert(mesh.triangles.end(),
                              {first, first + 2, first + 1, first, first + 3, first + 2});
    }
}

// A box face seen from outside: `right` is where a viewer's right hand points while looking
// at it with `up` up.
void AddBoxFace(Mesh& mesh, Vector3 half, Vector3 normal, Vector3 up) {
    const Vector3 right = Vector3::Cross(normal, up);
    AddFace(mesh, Vector3::Scale(normal, half), Vector3::Scale(right, half),
            Vector3::Scale(up, half), normal);
}

}  // namespace

Mesh SphereMesh(int rings, int segments, std::string name) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    Mesh mesh(std::move(name));
    const float pi = std::numbers::pi_v<float>;
    for (int ring = 0; ring <= rings; ++ring) {
        const float v = static_cast<float>(ring) / rings;
        const float latitude = (v - 0.5f) * pi;
        // Both loops include their end. The last column repeats the first one's positions with u =
        // 1 instead of 0; sharing those vertices would squeeze the whole texture backwards into
        // the last segment.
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
        // A ring holds segments + 1 vertices: with 8 segments, ring 2, segment 3 is vertex 2 * 9 +
        // 3 = 21.
        return static_cast<uint32_t>(ring * (segments + 1) + segment);
    };
    // These loops stop before the end because each cell also reaches the next ring and the next
    // segment.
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

Mesh BoxMesh(Vector3 size, std::string name) {
    Mesh mesh(std::move(name));
    const Vector3 half = size * 0.5f;
    AddBoxFace(mesh, half, Vector3::right, Vector3::up);
    AddBoxFace(mesh, half, Vector3::left, Vector3::up);
    // The top and bottom need another up direction: Vector3::up is parallel to their normals, so
    // the cross product would be zero and the face would collapse to a line.
    AddBoxFace(mesh, half, Vector3::up, Vector3::forward);
    AddBoxFace(mesh, half, Vector3::down, Vector3::back);
    AddBoxFace(mesh, half, Vector3::forward, Vector3::up);
    AddBoxFace(mesh, half, Vector3::back, Vector3::up);
    return mesh;
}

Mesh QuadMesh(Vector2 size, std::string name) {
    Mesh mesh(std::move(name));
    AddFace(mesh, Vector3::zero, {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0}, Vector3::back);
    return mesh;
}

}  // namespace tarnwick
