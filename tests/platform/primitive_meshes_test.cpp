#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/PrimitiveMeshes.h"

namespace tarnwick {
namespace {

TEST(SphereMesh, IsAValidSphereOfDiameterOneWithOutwardNormals) {
    Mesh sphere = SphereMesh(6, 8, "mark");
    EXPECT_EQ(sphere.name, "mark");
    EXPECT_TRUE(sphere.Valid());
    EXPECT_TRUE(sphere.hasUv());
    EXPECT_EQ(sphere.vertices.size(), 7u * 9u);
    EXPECT_EQ(sphere.triangleCount(), 2u * 6u * 8u);
    for (std::size_t i = 0; i < sphere.vertices.size(); ++i) {
        EXPECT_NEAR(sphere.vertices[i].Magnitude(), 0.5f, 1e-6f);
        EXPECT_NEAR(Vector3::Dot(sphere.normals[i], sphere.vertices[i] * 2.0f), 1.0f, 1e-5f);
    }
    EXPECT_NEAR(sphere.vertices.front().y, -0.5f, 1e-6f);
    EXPECT_NEAR(sphere.vertices.back().y, 0.5f, 1e-6f);
}

TEST(SphereMesh, TooFewRingsOrSegmentsAreRaisedToTheLeastThatMakesASolid) {
    Mesh sphere = SphereMesh(0, 1);
    EXPECT_EQ(sphere.vertices.size(), 3u * 4u);
    EXPECT_TRUE(sphere.Valid());
}

}  // namespace
}  // namespace tarnwick
