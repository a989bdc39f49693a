/*
 * Finds the points of a mesh that carry a given texture coordinate. Each triangle's own
 * coordinates yield three weights for the one sought, and if these pass the bounds test they also
 * blend the triangle's corners into a mesh-space point. Both list-returning methods rest on
 * MapOnTriangle and keep no state between calls.
 */
#include "gameplay/MeshExtention.h"

#include <algorithm>

#include "platform/render/Mesh.h"

namespace tarnwick {

float MeshExtention::Determinant(Vector2 v1, Vector2 v2, Vector2 v3) {
    const Vector2 a = v1, b = v2, c = v3;
    return (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
}

// Corners (0,0), (1,0), (0,1) and p (0.25,0.25) give d = 1, u = 0.5, v = 0.25 and w = 0.25.
Vector3 MeshExtention::GetBarycentric(Vector2 v1, Vector2 v2, Vector2 v3, Vector2 p) {
    const Vector2 a = v1, b = v2, c = v3;
    float d = Determinant(a, b, c);
    float u = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / d;
    float v = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / d;
    float w = 1.0f - u - v;
    return {u, v, w};
}

bool MeshExtention::InTriangle(Vector3 barycentric) {
    // The third weight needs no upper bound: it is 1 minus two weights already known not to be
    // negative.
    return barycentric.x >= 0.0f && barycentric.x <= 1.0f && barycentric.y >= 0.0f &&
           barycentric.y <= 1.0f && barycentric.z >= 0.0f;
}

bool MeshExtention::MapOnTriangle(const Mesh& mesh, std::size_t first, Vector2 uvPos,
                                  Vector3& point) {
    // A corner needs both a position and a texture coordinate, so the shorter array sets the
    // limit.
    const std::size_t known = std::min(mesh.vertices.size(), mesh.uv.size());
    const std::size_t a = mesh.triangles[first];
    const std::size_t b = mesh.triangles[first + 1];
    const std::size_t c = mesh.triangles[first + 2];
    if (a >= known || b >= known || c >= known) return false;
    Vector3 weights = GetBarycentric(mesh.uv[a], mesh.uv[b], mesh.uv[c], uvPos);
    if (!InTriangle(weights)) return false;
    point =
        weights.x * mesh.vertices[a] + weights.y * mesh.vertices[b] + weights.z * mesh.vertices[c];
    return true;
}

std::vector<Vector3> MeshExtention::GetMappedPoints(const Mesh& aMesh, Vector2 aUVPos) {
    std::vector<Vector3> hits;
    Vector3 point;
    // Adding 2 to i, not subtracting from the unsigned size, keeps an empty list from wrapping
    // around.
    for (std::size_t i = 0; i + 2 < aMesh.triangles.size(); i += 3) {
        if (MapOnTriangle(aMesh, i, aUVPos, point)) hits.push_back(point);
    }
    return hits;
}

std::vector<Vector3> MeshExtention::GetFirstMappedPoints(const Mesh& aMesh,
                                                         std::span<const Vector2> uvs) {
    std::vector<Vector3> points;
    for (Vector2 uv : uvs) {
        std::vector<Vector3> hits = GetMappedPoints(aMesh, uv);
        if (!hits.empty()) points.push_back(hits.front());
    }
    return points;
}

}  // namespace tarnwick
