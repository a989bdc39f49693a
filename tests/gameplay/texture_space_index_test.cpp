#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "gameplay/MeshExtention.h"
#include "gameplay/TextureSpaceIndex.h"
#include "platform/math/Random.h"
#include "platform/render/Mesh.h"
#include "testing/UvMeshes.h"

namespace tarnwick {
namespace {

using Bits = std::vector<std::array<uint32_t, 3>>;

// Points compared bit for bit: the index must answer exactly what testing every triangle does.
Bits BitsOf(const std::vector<Vector3>& points) {
    Bits bits;
    for (Vector3 p : points)
        bits.push_back({std::bit_cast<uint32_t>(p.x), std::bit_cast<uint32_t>(p.y),
                        std::bit_cast<uint32_t>(p.z)});
    return bits;
}

void ExpectSameAsEveryTriangle(const Mesh& mesh, const std::vector<Vector2>& uvs) {
    TextureSpaceIndex index;
    index.Build(mesh);
    std::vector<Vector3> indexed;
    index.MapPoints(uvs, indexed);
    const std::vector<Vector3> everyTriangle = MeshExtention::GetFirstMappedPoints(mesh, uvs);
    ASSERT_EQ(indexed.size(), everyTriangle.size());
    EXPECT_EQ(BitsOf(indexed), BitsOf(everyTriangle));
}

// A few units in the last place away from x.
float Nudged(float x, int steps) {
    for (int i = 0; i < std::abs(steps); ++i)
        x = std::nextafter(x, steps > 0 ? std::numeric_limits<float>::infinity()
                                        : -std::numeric_limits<float>::infinity());
    return x;
}

// Coordinates where rounding decides: every corner of every triangle, points a few units in the
// last place around it and just beyond it along its edges (where a thin triangle's rounded test
// still says yes), the middle of every edge and a point a third of the way along it.
void AddCornersAndEdges(const Mesh& mesh, std::vector<Vector2>& uvs) {
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        for (int corner = 0; corner < 3; ++corner) {
            const Vector2 a = mesh.uv[mesh.triangles[i + corner]];
            const Vector2 b = mesh.uv[mesh.triangles[i + (corner + 1) % 3]];
            uvs.insert(uvs.end(), {a, (a + b) * 0.5f, a + (b - a) * 0.3f});
            const Vector2 across{b.y - a.y, a.x - b.x};
            for (float beyond : {1e-7f, 1e-6f, 1e-5f, 1e-4f, 1e-3f}) {
                uvs.insert(uvs.end(), {a + (a - b) * beyond, a + (a - b + across) * beyond,
                                       a + (a - b - across) * beyond});
            }
            for (int steps : {-2, -1, 1, 2}) {
                uvs.insert(uvs.end(), {{Nudged(a.x, steps), Nudged(a.y, steps)},
                                       {Nudged(a.x, steps), Nudged(a.y, -steps)}});
            }
        }
    }
}

// Every triangle with its own three corners, all placed at x = its number, so that a mapped
// point names the triangle it came through.
class TriangleSoup {
public:
    void Add(Vector2 a, Vector2 b, Vector2 c) {
        const float number = static_cast<float>(mesh.triangleCount());
        for (Vector2 uv : {a, b, c}) {
            mesh.triangles.push_back(static_cast<uint32_t>(mesh.vertices.size()));
            mesh.uv.push_back(uv);
            mesh.vertices.push_back({number, uv.x, uv.y});
        }
    }
    // Which triangle the index maps the coordinate through, or -1.
    int TriangleAt(const TextureSpaceIndex& index, Vector2 uv) const {
        Vector3 point;
        return index.FirstMappedPoint(uv, point) ? static_cast<int>(std::lround(point.x)) : -1;
    }

    Mesh mesh{"soup"};
};

// Corners, edges and the inside of a fan of six triangles around (0.5, 0.5), listed so that the
// lowest-numbered triangle at each shared edge is not the first one in space.
class SharedEdges : public ::testing::Test {
protected:
    SharedEdges() {
        const Vector2 centre{0.5f, 0.5f};
        const Vector2 ring[] = {{1, 0.5f}, {0.75f, 1}, {0.25f, 1},
                                {0, 0.5f}, {0.25f, 0}, {0.75f, 0}};
        for (int i : {3, 0, 4, 1, 5, 2})
            soup.Add(centre, ring[i], ring[(i + 1) % 6]);
        index.Build(soup.mesh);
    }

    TriangleSoup soup;
    TextureSpaceIndex index;
};

TEST_F(SharedEdges, ACoordinateOnASharedEdgeOrCornerMapsThroughTheLowestNumberedTriangle) {
    struct Case {
        Vector2 uv;
        int triangle;
    };
    // Spatial slot i holds triangle number k where {3, 0, 4, 1, 5, 2}[k] == i.
    for (const Case& c : {Case{{0.5f, 0.5f}, 0},      // the centre: every triangle
                          Case{{0.75f, 0.5f}, 1},     // edge of slots 0 and 5: numbers 1, 4
                          Case{{0.25f, 0.5f}, 0},     // edge of slots 2 and 3: numbers 5, 0
                          Case{{1.0f, 0.5f}, 1},      // corner of slots 0 and 5
                          Case{{0.5f, 1.0f}, 3},      // inside the top edge of slot 1 only
                          Case{{0.6f, 0.55f}, 1},     // inside slot 0
                          Case{{0.5f, 0.0f}, 2},      // bottom edge: slot 4 only
                          Case{{1.0f, 1.0f}, -1}}) {  // outside the fan
        EXPECT_EQ(soup.TriangleAt(index, c.uv), c.triangle) << c.uv;
    }
}

TEST_F(SharedEdges, MatchesTestingEveryTriangleOnEdgesAndCorners) {
    std::vector<Vector2> uvs;
    AddCornersAndEdges(soup.mesh, uvs);
    ExpectSameAsEveryTriangle(soup.mesh, uvs);
}

TEST(TextureSpaceIndex, MatchesTestingEveryTriangleOnJitteredGrids) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        Random random(seed);
        const int columns = random.Range(1, 20), rows = random.Range(1, 20);
        Mesh mesh = JitteredUvGrid(random, columns, rows, 0.3f);
        std::vector<Vector2> uvs = OutlineUvs(random, mesh, 1000);
        AddCornersAndEdges(mesh, uvs);
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        ExpectSameAsEveryTriangle(mesh, uvs);
    }
}

TEST(TextureSpaceIndex, AGridOfSharpCellsPutsNoTriangleInEveryQuery) {
    Random random(9);
    Mesh mesh = JitteredUvGrid(random, 30, 20, 0.3f);
    TextureSpaceIndex index;
    index.Build(mesh);
    EXPECT_EQ(index.everywhereCount(), 0u);
    EXPECT_GE(index.cellCount(), 600u);
}

// Triangles of awkward kinds. Large and huge ones overlap everything and so hide what the
// index might miss elsewhere: they come only when asked for.
Mesh AwkwardSoup(Random& random, int count, bool withLarge) {
    TriangleSoup soup;
    const auto point = [&] {
        return Vector2{random.Range(-0.2f, 1.2f), random.Range(-0.2f, 1.2f)};
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < count; ++i) {
        const Vector2 a = point();
        const Vector2 b = point();
        const Vector2 c = point();
        const float thin = std::pow(10.0f, random.Range(-8.0f, -1.0f));
        const int kind = random.Range(withLarge ? 0 : 1, withLarge ? 9 : 6);
        switch (kind) {
            case 1:  // small
                soup.Add(a, a + (b - a) * 0.02f, a + (c - a) * 0.02f);
                break;
            case 2:  // a sliver along a to b
                soup.Add(a, b, (a + b) * 0.5f + Vector2{thin, -thin});
                break;
            case 3:  // three points on one line, give or take rounding
                soup.Add(a, b, a + (b - a) * 0.37f);
                break;
            case 4:  // two corners the same
                soup.Add(a, a, b);
                break;
            case 5:  // sharing an edge with the last triangle
                if (soup.mesh.triangleCount() > 0) {
                    const std::size_t last = soup.mesh.uv.size() - 3;
                    soup.Add(soup.mesh.uv[last + 1], soup.mesh.uv[last], c);
                }
                break;
            case 6:  // tiny
                soup.Add(a, a + Vector2{thin * 1e-3f, 0}, a + Vector2{0, thin * 1e-3f});
                break;
            case 7:  // huge
                soup.Add(a * 1e20f, b * -1e20f, c * 1e20f);
                break;
            case 8:  // not a number or infinite corners
                soup.Add(a, Vector2{inf, b.y}, i % 2 ? c : Vector2{nan, 0});
                break;
            default:  // large
                soup.Add(a, b, c);
                break;
        }
    }
    return soup.mesh;
}

TEST(TextureSpaceIndex, MatchesTestingEveryTriangleOnAwkwardTriangles) {
    for (bool withLarge : {false, true}) {
        for (uint64_t seed : {11u, 12u}) {
            Random random(seed);
            Mesh mesh = AwkwardSoup(random, 200, withLarge);
            std::vector<Vector2> uvs;
            for (int i = 0; i < 1000; ++i)
                uvs.push_back({random.Range(-0.3f, 1.3f), random.Range(-0.3f, 1.3f)});
            AddCornersAndEdges(mesh, uvs);
            const float inf = std::numeric_limits<float>::infinity();
            uvs.insert(uvs.end(),
                       {{inf, 0.5f}, {0.5f, -inf}, {std::nanf(""), 0.5f}, {3e38f, 3e38f}});
            SCOPED_TRACE(::testing::Message() << "seed " << seed << (withLarge ? ", large" : ""));
            ExpectSameAsEveryTriangle(mesh, uvs);
        }
    }
}

// The bound behind the index: wherever the rounded test accepts a coordinate, even a little
// outside the triangle's box, the index tests that triangle there.
TEST(TextureSpaceIndex, EveryCoordinateTheRoundedTestAcceptsIsOneTheIndexTests) {
    Random random(21);
    int acceptedOutsideTheBox = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vector2 a{random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f)};
        const Vector2 b{random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f)};
        const float thin = std::pow(10.0f, random.Range(-7.0f, -1.0f));
        const Vector2 c = i % 3 == 0 ? Vector2{random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f)}
                                     : (a + b) * 0.5f + Vector2{thin, -thin};
        const Vector2 corners[] = {a, b, c};
        for (int k = 0; k < 30; ++k) {
            const Vector2 from = corners[k % 3];
            const Vector2 away = from - corners[(k + 1) % 3];
            const float beyond = std::pow(10.0f, random.Range(-8.0f, -2.0f));
            const Vector2 jitter{random.Range(-0.05f, 0.05f), random.Range(-0.05f, 0.05f)};
            const Vector2 uv = from + (away + jitter) * beyond;
            if (!MeshExtention::InTriangle(MeshExtention::GetBarycentric(a, b, c, uv))) continue;
            EXPECT_TRUE(TextureSpaceIndex::MayHold(a, b, c, uv)) << a << b << c << uv;
            const bool inBox =
                uv.x >= std::min({a.x, b.x, c.x}) && uv.x <= std::max({a.x, b.x, c.x}) &&
                uv.y >= std::min({a.y, b.y, c.y}) && uv.y <= std::max({a.y, b.y, c.y});
            if (!inBox) ++acceptedOutsideTheBox;
        }
    }
    EXPECT_GT(acceptedOutsideTheBox, 100);  // the probes reach where rounding decides
}

TEST(TextureSpaceIndex, AMeshWithoutTextureCoordinatesMapsNothing) {
    Random random(5);
    Mesh mesh = JitteredUvGrid(random, 4, 4, 0.2f);
    mesh.uv.clear();
    TextureSpaceIndex index;
    index.Build(mesh);
    Vector3 point;
    EXPECT_FALSE(index.FirstMappedPoint({0.5f, 0.5f}, point));
    EXPECT_EQ(index.cellCount(), 0u);
}

TEST(TextureSpaceIndex, IsForTheMeshItWasBuiltForUntilThatMeshChanges) {
    Random random(6);
    Mesh mesh = JitteredUvGrid(random, 4, 4, 0.2f);
    Mesh other = JitteredUvGrid(random, 4, 4, 0.2f);
    TextureSpaceIndex index;
    EXPECT_FALSE(index.IsFor(mesh));
    index.Build(mesh);
    EXPECT_TRUE(index.IsFor(mesh));
    EXPECT_FALSE(index.IsFor(other));
    mesh.Changed();
    EXPECT_FALSE(index.IsFor(mesh));
    index.Build(mesh);
    index.Clear();
    EXPECT_FALSE(index.IsFor(mesh));
    Vector3 point;
    EXPECT_FALSE(index.FirstMappedPoint({0.5f, 0.5f}, point));
}

}  // namespace
}  // namespace tarnwick
