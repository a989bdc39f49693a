/*
 * Builds small uv-mapped meshes and lists of uv points to try on them. Random choices come from
 * the generator passed in, so adding or reordering draws changes the data that follows.
 */
#include "testing/UvMeshes.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/math/Random.h"

namespace tarnwick {

// The two triangles meet along the uv diagonal but share no vertices: the first lies at z 0, the
// second at z 1, so z tells which one a point came from.
Mesh DiagonalSquare() {
    Mesh mesh("Diagonal square");
    mesh.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (std::size_t i = 0; i < mesh.uv.size(); ++i)
        mesh.vertices.push_back({mesh.uv[i].x, mesh.uv[i].y, i < 3 ? 0.0f : 1.0f});
    mesh.triangles = {0, 1, 2, 3, 4, 5};
    return mesh;
}

// Needs at least one column and one row, since both are divisors.
Mesh JitteredUvGrid(Random& random, int columns, int rows, float jitter) {
    Mesh mesh("Jittered grid");
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            Vector2 uv{static_cast<float>(column) / columns, static_cast<float>(row) / rows};
            const bool inner = column > 0 && column < columns && row > 0 && row < rows;
            // Border vertices stay put, so the grid still fills the unit square. Jitter is a
            // fraction of a cell: 0.2 with 4 columns moves u by at most 0.05.
            if (inner) {
                uv.x += random.Range(-jitter, jitter) / columns;
                uv.y += random.Range(-jitter, jitter) / rows;
            }
            mesh.uv.push_back(uv);
            mesh.vertices.push_back({uv.x * 2.0f, uv.y, 0.2f * std::sin(uv.x * 3.0f)});
        }
    }
    // A row holds columns + 1 vertices; with 4 columns, column 1 of row 2 is index 11.
    const auto at = [&](int column, int row) {
        return static_cast<uint32_t>(row * (columns + 1) + column);
    };
    std::vector<std::array<uint32_t, 3>> triangles;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            triangles.push_back({at(column, row), at(column + 1, row), at(column + 1, row + 1)});
            triangles.push_back({at(column, row), at(column + 1, row + 1), at(column, row + 1)});
        }
    }
    // Shuffles whole triangles, so their order says nothing about their place, while each keeps
    // its corner order.
    for (int i = static_cast<int>(triangles.size()) - 1; i > 0; --i)
        std::swap(triangles[i], triangles[random.Range(0, i + 1)]);
    for (const auto& triangle : triangles)
        mesh.triangles.insert(mesh.triangles.end(), triangle.begin(), triangle.end());
    return mesh;
}

std::vector<Vector2> OutlineUvs(Random& random, const Mesh& mesh, int count) {
    std::vector<Vector2> uvs;
    const int triangles = static_cast<int>(mesh.triangleCount());
    for (int i = 0; i < count; ++i) {
        // Of ten kinds, 0 gives a triangle's corner, 1 the middle of an edge, 2 a point with u
        // past 1, and the other seven a point in the unit square. The triangle is drawn for each
        // kind, so the mesh must have at least one.
        const int kind = random.Range(0, 10);
        const int triangle = random.Range(0, triangles);
        const Vector2 a = mesh.uv[mesh.triangles[3 * triangle]];
        const Vector2 b = mesh.uv[mesh.triangles[3 * triangle + 1]];
        if (kind == 0) {
            uvs.push_back(a);
        } else if (kind == 1) {
            uvs.push_back((a + b) * 0.5f);
        } else if (kind == 2) {
            uvs.push_back({random.Range(1.01f, 1.5f), random.Range(-0.5f, 1.5f)});
        } else {
            uvs.push_back({random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f)});
        }
    }
    return uvs;
}

}  // namespace tarnwick
