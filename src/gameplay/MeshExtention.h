#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace tarnwick {

class Mesh;

// Finding the points of a mesh that carry a given texture coordinate (first set), one triangle
// at a time. Every bound is inclusive, so a coordinate on an edge or a corner belongs to each
// triangle that shares it, the lowest-numbered first.
class MeshExtention {
public:
    MeshExtention() = delete;

    // The weights of v1, v2 and v3 that make p. A triangle with no area divides by zero, and
    // the infinity or not-a-number that comes out fails InTriangle.
    static Vector3 GetBarycentric(Vector2 v1, Vector2 v2, Vector2 v3, Vector2 p);
    // The divisor of GetBarycentric, computed the same way to the last bit: twice the signed
    // area of the triangle.
    static float Determinant(Vector2 v1, Vector2 v2, Vector2 v3);
    // x and y in [0, 1], z at least 0.
    static bool InTriangle(Vector3 barycentric);

    // Every mesh-space point whose texture coordinate is aUVPos, in triangle order.
    static std::vector<Vector3> GetMappedPoints(const Mesh& aMesh, Vector2 aUVPos);
    // For each coordinate in order, the first of its mapped points; coordinates that map to no
    // point are left out. Tests every triangle for every coordinate.
    static std::vector<Vector3> GetFirstMappedPoints(const Mesh& aMesh,
                                                     std::span<const Vector2> uvs);

    // The test of one triangle (its first entry in the triangle list): whether it holds the
    // texture coordinate, and the point there. A triangle naming a vertex without a texture
    // coordinate holds nothing.
    static bool MapOnTriangle(const Mesh& mesh, std::size_t first, Vector2 uvPos, Vector3& point);
};

}  // namespace tarnwick
