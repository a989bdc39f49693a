/*
 * Checks the weights of a point in a triangle, the test that judges those weights, and the lookups
 * that turn a texture coordinate into points on a mesh. The lookups run on DiagonalSquare, where a
 * result's x and y repeat the coordinate and its z gives the index of the triangle that was hit.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "gameplay/MeshExtention.h"
#include "platform/render/Mesh.h"
#include "testing/UvMeshes.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Weights come in corner order: 0.5 * (0, 0) + 0.25 * (4, 0) + 0.25 * (0, 2) gives back (1, 0.5).
// Outside the triangle they still add up to 1, but one turns negative, as in (-4, 0) = 2a - b.
TEST(MeshExtention, BarycentricWeightsRebuildThePointFromTheCorners) {
    const Vector2 a{0, 0}, b{4, 0}, c{0, 2};
    EXPECT_EQ(MeshExtention::GetBarycentric(a, b, c, {1, 0.5f}), Vector3(0.5f, 0.25f, 0.25f));
    EXPECT_EQ(MeshExtention::GetBarycentric(a, b, c, a), Vector3(1, 0, 0));
    EXPECT_EQ(MeshExtention::GetBarycentric(a, b, c, c), Vector3(0, 0, 1));
    EXPECT_EQ(MeshExtention::GetBarycentric(a, b, c, {-4, 0}), Vector3(2, -1, 0));
}

// The corners lie on one line, so the area is zero. An infinite weight falls outside the unit
// range and a NaN compares false with any bound, so a range test turns both down.
TEST(MeshExtention, ATriangleWithNoAreaGivesWeightsThatNeverPass) {
    const Vector2 a{0, 0}, b{1, 1}, c{2, 2};
    for (Vector2 p : {Vector2{1, 1}, Vector2{0, 0}, Vector2{5, 0}}) {
        Vector3 weights = MeshExtention::GetBarycentric(a, b, c, p);
        EXPECT_FALSE(std::isfinite(weights.x)) << p;
        EXPECT_FALSE(MeshExtention::InTriangle(weights)) << p;
    }
}

// The sum is not checked: (1, 1, 0) and (0, 0, 7) pass, so the answer has meaning only for weights
// that already add up to 1. The bounds have no tolerance, yet -0.0 passes because it equals 0.
TEST(MeshExtention, InsideMeansBothFirstWeightsInTheUnitRangeAndTheThirdNotNegative) {
    struct Case {
        Vector3 weights;
        bool inside;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{{0, 0, 0}, true}, Case{{1, 1, 0}, true}, Case{{0, 0, 7}, true},
                          Case{{-0.0f, 0, 1}, true}, Case{{-1e-7f, 0, 1}, false},
                          Case{{1.0000001f, 0, 0}, false}, Case{{0, 1.0000001f, 0}, false},
                          Case{{0.5f, 0.5f, -1e-7f}, false}, Case{{nan, 0, 1}, false}}) {
        EXPECT_EQ(MeshExtention::InTriangle(c.weights), c.inside) << c.weights;
    }
}

TEST(MeshExtention, APointOnASharedEdgeMapsThroughBothTrianglesLowestFirst) {
    Mesh mesh = DiagonalSquare();
    EXPECT_THAT(MeshExtention::GetMappedPoints(mesh, {0.5f, 0.5f}),
                ElementsAre(Vector3(0.5f, 0.5f, 0), Vector3(0.5f, 0.5f, 1)));
    EXPECT_THAT(MeshExtention::GetMappedPoints(mesh, {0.75f, 0.25f}),
                ElementsAre(Vector3(0.75f, 0.25f, 0)));
    EXPECT_THAT(MeshExtention::GetMappedPoints(mesh, {0.25f, 0.75f}),
                ElementsAre(Vector3(0.25f, 0.75f, 1)));
}

TEST(MeshExtention, ACoordinateOutsideEveryTriangleMapsToNothing) {
    Mesh mesh = DiagonalSquare();
    EXPECT_THAT(MeshExtention::GetMappedPoints(mesh, {1.5f, 0.5f}), IsEmpty());
    EXPECT_THAT(MeshExtention::GetMappedPoints(mesh, {-1e-7f, 0.5f}), IsEmpty());
}

// Four coordinates give three points: (3, 3) leaves no placeholder, so a result's index need not
// match that of its coordinate. The shared-edge point (0.5, 0.5) keeps just its hit in triangle 0.
TEST(MeshExtention, FirstMappedPointsKeepTheOrderAndLeaveOutWhatMapsNowhere) {
    Mesh mesh = DiagonalSquare();
    const std::vector<Vector2> uvs{{0.5f, 0.5f}, {3, 3}, {0.25f, 0.75f}, {1, 0}};
    EXPECT_THAT(MeshExtention::GetFirstMappedPoints(mesh, uvs),
                ElementsAre(Vector3(0.5f, 0.5f, 0), Vector3(0.25f, 0.75f, 1), Vector3(1, 0, 0)));
}

TEST(MeshExtention, TrianglesNamingCornersWithoutTextureCoordinatesHoldNothing) {
    Mesh mesh = DiagonalSquare();
    mesh.uv.resize(5);  // corner 5 of triangle 1 has none
    EXPECT_THAT(MeshExtention::GetMappedPoints(mesh, {0.5f, 0.5f}),
                ElementsAre(Vector3(0.5f, 0.5f, 0)));
    mesh.triangles.push_back(9);  // an unfinished triangle naming a missing corner
    mesh.triangles.push_back(1);
    EXPECT_THAT(MeshExtention::GetMappedPoints(mesh, {0.5f, 0.5f}),
                ElementsAre(Vector3(0.5f, 0.5f, 0)));
    mesh.uv.clear();
    EXPECT_THAT(MeshExtention::GetMappedPoints(mesh, {0.5f, 0.5f}), IsEmpty());
}

}  // namespace
}  // namespace tarnwick
