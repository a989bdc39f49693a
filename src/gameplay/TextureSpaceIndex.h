#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Identity.h"

namespace tarnwick {

class Mesh;

// Answers "which point of the mesh carries this texture coordinate" without testing every
// triangle: a grid over texture space lists in each cell, in triangle order, the triangles that
// could hold a coordinate of that cell. A query tests only those, with the very test of
// MeshExtention, so it answers exactly what testing every triangle in order answers first.
//
// "Could hold" is judged with room for rounding: a triangle's box is widened by a bound on how
// far outside it the single-precision test can still say yes. Triangles for which no such bound
// holds (slivers, huge or tiny coordinates, infinities) and triangles too wide for the grid are
// tested for every query; triangles the test can never accept (no area) are left out.
class TextureSpaceIndex {
public:
    // Indexes the mesh as it is now. The mesh must outlive the queries.
    void Build(const Mesh& mesh);
    void Clear();
    // Built for this mesh, and the mesh has not changed since.
    bool IsFor(const Mesh& mesh) const;

    // The point of the lowest-numbered triangle that holds the coordinate.
    bool FirstMappedPoint(Vector2 uv, Vector3& point) const;
    // Appends the first mapped point of each coordinate in order; coordinates that map to no
    // point are left out.
    void MapPoints(std::span<const Vector2> uvs, std::vector<Vector3>& out) const;

    // Whether a query for the coordinate tests the triangle before the grid has its say: false
    // only where the single-precision test of MeshExtention is sure to say no.
    static bool MayHold(Vector2 a, Vector2 b, Vector2 c, Vector2 uv);

    // How many triangles every query tests.
    std::size_t everywhereCount() const { return everywhere_.size(); }
    std::size_t cellCount() const { return static_cast<std::size_t>(columns_) * rows_; }

private:
    struct Box {
        double minX, minY, maxX, maxY;
    };
    enum class Placement { Never, Grid, Everywhere };

    static Placement Classify(Vector2 a, Vector2 b, Vector2 c, Box& box);
    void SizeGrid(std::span<const Box> boxes, std::size_t count);
    int Column(double x) const;
    int Row(double y) const;
    std::span<const uint32_t> CellAt(Vector2 uv) const;

    const Mesh* mesh_ = nullptr;
    Identity::Watch meshIdentity_;
    uint64_t version_ = 0;
    std::size_t triangleEntries_ = 0;
    std::size_t vertexCount_ = 0;
    double minX_ = 0.0;
    double minY_ = 0.0;
    double columnsPerUnit_ = 0.0;
    double rowsPerUnit_ = 0.0;
    int columns_ = 0;
    int rows_ = 0;
    // Cell k lists cellTriangles_[cellStart_[k] .. cellStart_[k + 1]), ascending.
    std::vector<uint32_t> cellStart_;
    std::vector<uint32_t> cellTriangles_;
    // Ascending.
    std::vector<uint32_t> everywhere_;
};

}  // namespace tarnwick
