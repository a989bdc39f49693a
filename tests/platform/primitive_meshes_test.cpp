/*
 * Checks the generated sphere, box and quad meshes for size, vertex and triangle counts, outward
 * winding, normals and texture coordinates, with expected values worked out from the arguments.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/PrimitiveMeshes.h"
#include "support/MeshChecks.h"

namespace tarnwick {
namespace {

TEST(SphereMesh, IsAValidSphereOfDiameterOneWithOutwardNormals) {
    Mesh sphere = SphereMesh(6, 8, "mark");
    EXPECT_EQ(sphere.name, "mark");
    EXPECT_TRUE(sphere.Valid());
    EXPECT_TRUE(sphere.hasUv());
    // Six rings and eight segments give a grid of 7 by 9 = 63 vertices around 48 cells, and two
    // triangles for each cell make 96.
    EXPECT_EQ(sphere.vertices.size(), 7u * 9u);
    EXPECT_EQ(sphere.triangleCount(), 2u * 6u * 8u);
    for (std::size_t i = 0; i < sphere.vertices.size(); ++i) {
        EXPECT_NEAR(sphere.vertices[i].Magnitude(), 0.5f, 1e-6f);
        // A vertex at radius 0.5 doubled is a unit vector, so a unit normal gives 1 only when it
        // points straight outward.
        EXPECT_NEAR(Vector3::Dot(sphere.normals[i], sphere.vertices[i] * 2.0f), 1.0f, 1e-5f);
    }
    EXPECT_NEAR(sphere.vertices.front().y, -0.5f, 1e-6f);
    EXPECT_NEAR(sphere.vertices.back().y, 0.5f, 1e-6f);
    EXPECT_EQ(TrianglesFacingInward(sphere), "");
}

TEST(SphereMesh, TooFewRingsOrSegmentsAreRaisedToTheLeastThatMakesASolid) {
    Mesh sphere = SphereMesh(0, 1);
    // Three rows of four vertices correspond to two rings and three segments.
    EXPECT_EQ(sphere.vertices.size(), 3u * 4u);
    EXPECT_TRUE(sphere.Valid());
}

TEST(BoxMesh, HasSixOutwardFacesOfItsSizeEachWithTheWholeTexture) {
    Mesh box = BoxMesh({2, 4, 6}, "crate");
    EXPECT_EQ(box.name, "crate");
    EXPECT_TRUE(box.Valid());
    EXPECT_TRUE(box.hasUv());
    EXPECT_EQ(box.vertices.size(), 24u);
    EXPECT_EQ(box.triangleCount(), 12u);
    EXPECT_EQ(TrianglesFacingInward(box), "");
    EXPECT_TRUE(NormalsAreUnit(box));
    for (std::size_t i = 0; i < box.vertices.size(); ++i) {
        const Vector3 corner = box.vertices[i];
        // Corners lie at half the size on each axis, and these halves are exact in floating point.
        EXPECT_EQ(std::abs(corner.x), 1.0f);
        EXPECT_EQ(std::abs(corner.y), 2.0f);
        EXPECT_EQ(std::abs(corner.z), 3.0f);
        // A corner lies on the face its normal names.
        EXPECT_GT(Vector3::Dot(corner, box.normals[i]), 0.0f);
    }
    for (std::size_t face = 0; face < 6; ++face) {
        // Each face owns four consecutive vertices, with opposite texture corners at offsets 0 and
        // 2.
        EXPECT_EQ(box.uv[face * 4], Vector2(0, 0));
        EXPECT_EQ(box.uv[face * 4 + 2], Vector2(1, 1));
    }
}

TEST(QuadMesh, FacesACameraLookingAlongZWithItsTextureUpright) {
    Mesh quad = QuadMesh({3, 2}, "hint");
    EXPECT_TRUE(quad.Valid());
    EXPECT_EQ(quad.triangleCount(), 2u);
    EXPECT_EQ(TrianglesFacingInward(quad), "");
    // For a width of 3, x -1.5 gives u 0 and x 1.5 gives u 1.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(quad.normals[i], Vector3(0, 0, -1));
        EXPECT_EQ(quad.vertices[i].z, 0.0f);
        // Seen from -Z with +X on the right: u along +X, v along +Y.
        EXPECT_EQ(quad.uv[i],
                  Vector2(quad.vertices[i].x / 3.0f + 0.5f, quad.vertices[i].y / 2.0f + 0.5f));
    }
}

}  // namespace
}  // namespace tarnwick
