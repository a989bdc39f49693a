#include "gameplay/TextureSpaceIndex.h"

#include <algorithm>
#include <cmath>

#include "gameplay/MeshExtention.h"
#include "platform/render/Mesh.h"

namespace tarnwick {

namespace {

// A triangle spread over more cells than this is tested for every query instead.
constexpr std::size_t kMostCellsPerTriangle = 64;
constexpr int kMostCellsPerSide = 2048;

// Unit roundoff of single precision, and a bound (with room to spare: four roundings are
// made) on the relative error of one sum of two products of differences in it.
constexpr double kEpsilon = 1.0 / 16777216.0;
constexpr double kGamma = 8.0 * kEpsilon;
// Below these, products of differences may leave the normal range of single precision, where
// the relative bounds no longer hold.
constexpr double kLargestCoordinate = 1e15;
constexpr double kSmallestArea = 1e-20;

bool Finite(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

// Where a triangle goes, and the box outside which the single-precision test cannot accept a
// coordinate. With U, V the exact weights of a coordinate P (W = 1 - U - V) and |P - C| its
// distance from the third corner (largest axis), an acceptance of the rounded test implies
//     U, V >= -a |P - C| - t   and   U + V <= 1 + c0 + 2 a |P - C| + 2 t,
// where a = gamma (largest 1-norm of the edges at C) / |d|, c0 bounds the error of the divisor
// and t the absolute errors of gradual underflow. While 6 a (size) <= 1/2, that confines P to
// 4 (1 + c0 + 3t) sizes of C, hence to the triangle grown by kappa in each weight: within
// (c0 + 4 kappa) sizes of the triangle's box. The box is widened by twice that.
TextureSpaceIndex::Placement TextureSpaceIndex::Classify(Vector2 a, Vector2 b, Vector2 c,
                                                         Box& box) {
    float rounded = MeshExtention::Determinant(a, b, c);
    if (rounded == 0.0f || std::isnan(rounded)) return Placement::Never;  // divides to no weight
    if (!Finite(a) || !Finite(b) || !Finite(c) || std::isinf(rounded)) {
        return Placement::Everywhere;
    }
    const double ax = a.x, ay = a.y, bx = b.x, by = b.y, cx = c.x, cy = c.y;
    const double largest = std::max(
        {std::abs(ax), std::abs(ay), std::abs(bx), std::abs(by), std::abs(cx), std::abs(cy)});
    if (largest > kLargestCoordinate) return Placement::Everywhere;

    const double e = by - cy, f = cx - bx, g = ax - cx, h = ay - cy;
    const double sizeOfProducts = std::abs(e * g) + std::abs(f * h);
    const double area = std::abs(e * g + f * h) - 1e-15 * sizeOfProducts;
    if (area < kSmallestArea) return Placement::Everywhere;

    const double edges = std::max(std::abs(e) + std::abs(f), std::abs(g) + std::abs(h));
    const double size = std::max({std::abs(e), std::abs(f), std::abs(g), std::abs(h)});
    const double divisorError = (kGamma * sizeOfProducts + 1e-44) / area;
    const double perDistance = kGamma * edges / area;
    if (divisorError > 0.25 || 6.0 * perDistance * size > 0.5) return Placement::Everywhere;

    const double underflow = 1e-40 / area;
    const double c0 = (1.0 + 3.0 * kEpsilon) * (1.0 + divisorError) - 1.0;
    const double reach = 4.0 * (1.0 + c0 + 3.0 * underflow) * size;
    const double kappa = perDistance * reach + underflow;
    const double margin = 2.0 * (c0 + 4.0 * kappa) * size + 1e-30;
    box.minX = std::min({ax, bx, cx}) - margin;
    box.maxX = std::max({ax, bx, cx}) + margin;
    box.minY = std::min({ay, by, cy}) - margin;
    box.maxY = std::max({ay, by, cy}) + margin;
    return Placement::Grid;
}

bool TextureSpaceIndex::MayHold(Vector2 a, Vector2 b, Vector2 c, Vector2 uv) {
    Box box;
    switch (Classify(a, b, c, box)) {
        case Placement::Never:
            return false;
        case Placement::Everywhere:
            return true;
        case Placement::Grid:
            break;
    }
    return uv.x >= box.minX && uv.x <= box.maxX && uv.y >= box.minY && uv.y <= box.maxY;
}

void TextureSpaceIndex::Clear() {
    mesh_ = nullptr;
    meshIdentity_ = {};
    version_ = 0;
    columns_ = rows_ = 0;
    cellStart_.clear();
    cellTriangles_.clear();
    everywhere_.clear();
}

bool TextureSpaceIndex::IsFor(const Mesh& mesh) const {
    return mesh_ == &mesh && meshIdentity_.Sees(mesh.identity()) && version_ == mesh.version() &&
           triangleEntries_ == mesh.triangles.size() && vertexCount_ == mesh.vertices.size();
}

void TextureSpaceIndex::SizeGrid(std::span<const Box> boxes, std::size_t count) {
    columns_ = rows_ = 0;
    if (count == 0) return;
    Box bounds = boxes.front();
    for (const Box& box : boxes) {
        bounds.minX = std::min(bounds.minX, box.minX);
        bounds.minY = std::min(bounds.minY, box.minY);
        bounds.maxX = std::max(bounds.maxX, box.maxX);
        bounds.maxY = std::max(bounds.maxY, box.maxY);
    }
    const double width = std::max(bounds.maxX - bounds.minX, 1e-30);
    const double height = std::max(bounds.maxY - bounds.minY, 1e-30);
    // About one cell per triangle, shaped like the bounds.
    const double columns = std::sqrt(static_cast<double>(count) * width / height);
    columns_ = static_cast<int>(std::clamp(std::round(columns), 1.0, double{kMostCellsPerSide}));
    rows_ = static_cast<int>(std::clamp(std::round(static_cast<double>(count) / columns_), 1.0,
                                        double{kMostCellsPerSide}));
    minX_ = bounds.minX;
    minY_ = bounds.minY;
    columnsPerUnit_ = columns_ / width;
    rowsPerUnit_ = rows_ / height;
}

// The same arithmetic places a triangle's box and a query, so a coordinate inside the box
// always falls in one of the box's cells.
int TextureSpaceIndex::Column(double x) const {
    double cell = std::floor((x - minX_) * columnsPerUnit_);
    return static_cast<int>(std::clamp(cell, 0.0, double(columns_ - 1)));
}

int TextureSpaceIndex::Row(double y) const {
    double cell = std::floor((y - minY_) * rowsPerUnit_);
    return static_cast<int>(std::clamp(cell, 0.0, double(rows_ - 1)));
}

void TextureSpaceIndex::Build(const Mesh& mesh) {
    Clear();
    mesh_ = &mesh;
    meshIdentity_ = mesh.identity().Watched();
    version_ = mesh.version();
    triangleEntries_ = mesh.triangles.size();
    vertexCount_ = mesh.vertices.size();

    const std::size_t known = std::min(mesh.vertices.size(), mesh.uv.size());
    const std::size_t triangleCount = mesh.triangles.size() / 3;
    std::vector<Placement> placements(triangleCount, Placement::Never);
    std::vector<Box> boxes;
    std::vector<uint32_t> boxed;
    for (std::size_t t = 0; t < triangleCount; ++t) {
        const uint32_t* corner = &mesh.triangles[3 * t];
        if (corner[0] >= known || corner[1] >= known || corner[2] >= known) continue;
        Box box;
        placements[t] = Classify(mesh.uv[corner[0]], mesh.uv[corner[1]], mesh.uv[corner[2]], box);
        if (placements[t] != Placement::Grid) continue;
        boxes.push_back(box);
        boxed.push_back(static_cast<uint32_t>(t));
    }
    SizeGrid(boxes, boxes.size());
    cellStart_.assign(cellCount() + 1, 0);

    // Which cells each boxed triangle covers; those over too many go to every query instead.
    struct Cover {
        int column0, row0, column1, row1;
    };
    std::vector<Cover> covers(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& box = boxes[i];
        Cover& cover = covers[i];
        cover = {Column(box.minX), Row(box.minY), Column(box.maxX), Row(box.maxY)};
        const std::size_t cells = static_cast<std::size_t>(cover.column1 - cover.column0 + 1) *
                                  static_cast<std::size_t>(cover.row1 - cover.row0 + 1);
        if (cells > kMostCellsPerTriangle) {
            placements[boxed[i]] = Placement::Everywhere;
            cover.row1 = cover.row0 - 1;  // covers nothing
            continue;
        }
        for (int row = cover.row0; row <= cover.row1; ++row) {
            for (int column = cover.column0; column <= cover.column1; ++column)
                ++cellStart_[static_cast<std::size_t>(row) * columns_ + column + 1];
        }
    }
    for (std::size_t k = 1; k < cellStart_.size(); ++k)
        cellStart_[k] += cellStart_[k - 1];

    cellTriangles_.resize(cellStart_.back());
    std::vector<uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Cover& cover = covers[i];
        for (int row = cover.row0; row <= cover.row1; ++row) {
            for (int column = cover.column0; column <= cover.column1; ++column)
                cellTriangles_[next[static_cast<std::size_t>(row) * columns_ + column]++] =
                    boxed[i];
        }
    }
    for (std::size_t t = 0; t < triangleCount; ++t) {
        if (placements[t] == Placement::Everywhere) everywhere_.push_back(static_cast<uint32_t>(t));
    }
}

std::span<const uint32_t> TextureSpaceIndex::CellAt(Vector2 uv) const {
    // Not-a-number or infinite coordinates fail the test of every finite triangle.
    if (columns_ == 0 || !Finite(uv)) return {};
    const std::size_t cell = static_cast<std::size_t>(Row(uv.y)) * columns_ + Column(uv.x);
    return std::span<const uint32_t>(cellTriangles_)
        .subspan(cellStart_[cell], cellStart_[cell + 1] - cellStart_[cell]);
}

bool TextureSpaceIndex::FirstMappedPoint(Vector2 uv, Vector3& point) const {
    if (mesh_ == nullptr) return false;
    std::span<const uint32_t> cell = CellAt(uv);
    auto inCell = cell.begin();
    auto always = everywhere_.begin();
    while (inCell != cell.end() || always != everywhere_.end()) {
        const bool fromCell =
            always == everywhere_.end() || (inCell != cell.end() && *inCell < *always);
        const uint32_t triangle = fromCell ? *inCell++ : *always++;
        if (MeshExtention::MapOnTriangle(*mesh_, 3 * std::size_t{triangle}, uv, point)) {
            return true;
        }
    }
    return false;
}

void TextureSpaceIndex::MapPoints(std::span<const Vector2> uvs, std::vector<Vector3>& out) const {
    Vector3 point;
    for (Vector2 uv : uvs) {
        if (FirstMappedPoint(uv, point)) out.push_back(point);
    }
}

}  // namespace tarnwick
