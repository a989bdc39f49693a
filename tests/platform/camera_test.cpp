/*
 * Checks how a camera maps points between the world, the screen and the viewport, where it gets
 * its screen size, and which camera counts as main. One fixture loads the scene before it makes a
 * camera and offers a 90-degree one whose results can be worked out by hand. A parameterized
 * fixture builds on it and repeats the geometric checks on four screen sizes. The main-camera
 * tests use a separate fixture that leaves loading to each test, since the moment of loading is
 * part of what they check.
 */
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "support/ExpectNear.h"
#include "support/SceneTest.h"

namespace tarnwick {
// Its own: a test program's files are compiled together, and this tolerance is not theirs.
namespace camera_tests {
namespace {

constexpr float kTolerance = 1e-3f;

using tarnwick::ExpectNear;
// Joins the three-argument version in one overload set through the using-declaration above, so a
// test can still pass a wider tolerance.
void ExpectNear(Vector3 actual, Vector3 expected) {
    ExpectNear(actual, expected, kTolerance);
}

float DegreesBetween(Vector3 a, Vector3 b) {
    // Rounding can lift the dot product of two parallel unit vectors just above 1, where acos
    // gives NaN, so the cosine is capped.
    float cosine = Vector3::Dot(a.Normalized(), b.Normalized());
    return static_cast<float>(std::acos(std::fmin(1.0f, cosine)) * 180.0 / std::numbers::pi);
}

// How far the point lies off the ray's line.
float DistanceFromRay(const Ray& ray, Vector3 point) {
    // The projection is right only for a direction of length 1. A negative dot product is fine:
    // the line runs on behind the ray's origin.
    Vector3 along = ray.direction * Vector3::Dot(point - ray.origin, ray.direction);
    return Vector3::Distance(ray.origin + along, point);
}

class CameraTest : public SceneTest {
protected:
    CameraTest() { Load(); }

    // A camera at the origin looking along +z, 90 degrees high, on a square screen.
    Camera& SquareCamera() {
        Camera& camera = Create("square").AddComponent<Camera>();
        camera.fieldOfView = 90;
        camera.SetScreenSize({1000, 1000});
        return camera;
    }
};

TEST_F(CameraTest, TakesWorldPointsToTheScreenAsWorkedOutByHand) {
    Camera& camera = SquareCamera();
    // At 90 degrees the screen's edges are as far off the axis as the point is in front.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 2}), {500, 500, 2});
    // Half of 90 degrees has a tangent of 1, so at distance 1 the half width is 1 and x = 1 lands
    // on the right edge, 1000. Below, x = 0.5 is halfway from 500 to 1000, which is 750.
    ExpectNear(camera.WorldToScreenPoint({1, 0, 1}), {1000, 500, 1});
    ExpectNear(camera.WorldToScreenPoint({0.5f, -0.5f, 1}), {750, 250, 1});
    ExpectNear(camera.WorldToViewportPoint({-3, 3, 3}), {0, 1, 3});
    // Behind the camera the distance is negative.
    EXPECT_LT(camera.WorldToViewportPoint({0, 0, -5}).z, 0.0f);

    // A landscape screen twice as wide shows twice as far to the sides.
    camera.SetScreenSize({2000, 1000});
    ExpectNear(camera.WorldToScreenPoint({2, 1, 1}), {2000, 1000, 1});
    ExpectNear(camera.WorldToScreenPoint({1, 0, 1}), {1500, 500, 1});
}

TEST_F(CameraTest, ScreenPointsBecomeFractionsOfTheScreen) {
    Camera& camera = Create("main").AddComponent<Camera>();
    camera.SetScreenSize({1080, 1920});
    ExpectNear(camera.ScreenToViewportPoint({540, 960, 0}), {0.5f, 0.5f, 0});
    // A finger's movement becomes the fraction of the screen it crossed.
    ExpectNear(camera.ScreenToViewportPoint({108, -192, 0}), {0.1f, -0.1f, 0});
    ExpectNear(camera.ViewportToScreenPoint({0.25f, 1, 7}), {270, 1920, 7});
}

TEST_F(CameraTest, FollowsTheScreenSizeOfTheInputUnlessGivenOne) {
    Camera& camera = Create("main").AddComponent<Camera>();
    EXPECT_EQ(camera.screenSize(), Vector2(1080, 1920));
    world.input.SetScreenSize({1920, 1080});
    Step();
    EXPECT_EQ(camera.screenSize(), Vector2(1920, 1080));
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);

    camera.SetScreenSize({512, 512});
    EXPECT_EQ(camera.screenSize(), Vector2(512, 512));
    // A zero size drops the camera's own size. It returns to what the input has now, not to the
    // 1080 by 1920 it began with.
    camera.SetScreenSize(Vector2::zero);
    EXPECT_EQ(camera.screenSize(), Vector2(1920, 1080));
}

TEST_F(CameraTest, AnEmptyScreenOrAnExtremeFieldOfViewGivesNumbersNotFaults) {
    Camera& camera = SquareCamera();
    // At 0 degrees the view has no height to divide by, and at 180 the tangent of the half angle
    // has no bound. The other two lie outside the range altogether.
    const float fields[] = {0, -10, 180, 500};
    for (float field : fields) {
        camera.fieldOfView = field;
        camera.SetScreenSize({1000, 1000});
        Vector3 screen = camera.WorldToScreenPoint({0.1f, 0.1f, 10});
        Ray ray = camera.ScreenPointToRay({10, 990, 0});
        EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y)) << field;
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-4f) << field;
    }
    // Both sizes have to be zero here, because a camera without its own size falls back on the
    // input's.
    world.input.SetScreenSize(Vector2::zero);
    Step();
    camera.SetScreenSize(Vector2::zero);
    EXPECT_EQ(camera.aspect(), 1.0f);
    EXPECT_EQ(camera.ScreenToViewportPoint({5, 5, 1}), Vector3(0, 0, 1));
}

struct CameraScreenCase {
    const char* name;
    Vector2 size;
};

void PrintTo(const CameraScreenCase& c, std::ostream* os) {
    *os << c.name;
}

// The garage camera (tilted down, 31 degrees high) on screens of several shapes.
class CameraScreenTest : public CameraTest, public ::testing::WithParamInterface<CameraScreenCase> {
protected:
    CameraScreenTest() {
        camera.fieldOfView = 31;
        camera.SetScreenSize(GetParam().size);
        camera.transform().SetPosition({0, 9.9f, -34});
        camera.transform().SetEulerAngles({12.6f, 0, 0});
    }

    // Made after the base fixture has loaded the scene and before the constructor's body runs,
    // which is why the body can already set it up.
    Camera& camera = Create("camera").AddComponent<Camera>();
};

TEST_P(CameraScreenTest, TheCentreRayLooksAlongTheCameraFromTheNearPlane) {
    Vector2 size = GetParam().size;
    Ray ray = camera.ScreenPointToRay({size.x / 2, size.y / 2, 0});
    ExpectNear(ray.direction, camera.transform().forward());
    ExpectNear(ray.origin,
               camera.transform().position() + camera.transform().forward() * camera.nearClipPlane);
}

TEST_P(CameraScreenTest, TheScreenEdgesAreHalfTheFieldOfViewAway) {
    Vector2 size = GetParam().size;
    Vector3 forward = camera.transform().forward();
    Vector3 top = camera.ScreenPointToRay({size.x / 2, size.y, 0}).direction;
    Vector3 bottom = camera.ScreenPointToRay({size.x / 2, 0, 0}).direction;
    // The angle has no sign, so a picture turned upside down would pass these two checks; the dot
    // product with up tells the edges apart.
    EXPECT_NEAR(DegreesBetween(forward, top), 15.5f, 1e-2f);
    EXPECT_NEAR(DegreesBetween(forward, bottom), 15.5f, 1e-2f);
    EXPECT_GT(Vector3::Dot(top, camera.transform().up()), 0.0f) << "the top of the screen is up";

    // Sideways the half angle widens with the screen's width over its height.
    float halfWidth =
        static_cast<float>(std::atan(std::tan(15.5 * std::numbers::pi / 180) * size.x / size.y) *
                           180 / std::numbers::pi);
    // For 1080 by 1920 the half width is atan(0.2773 * 0.5625), about 8.9 degrees; for 1920 by
    // 1080 it is about 26.2.
    Vector3 right = camera.ScreenPointToRay({size.x, size.y / 2, 0}).direction;
    EXPECT_NEAR(DegreesBetween(forward, right), halfWidth, 1e-2f);
    EXPECT_GT(Vector3::Dot(right, camera.transform().right()), 0.0f);
}

TEST_P(CameraScreenTest, WorldPointsGoToTheScreenAndBack) {
    // The points need to be in front of the camera but not on the screen: at its depth of about
    // 15, {-6, 4, -20} lies well off the side of the portrait screens, whose half width there is
    // about 2.3.
    const Vector3 points[] = {{0, 0, 0}, {3, -1, 5}, {-6, 4, -20}, {0.5f, 9.9f, 40}};
    for (Vector3 point : points) {
        Vector3 screen = camera.WorldToScreenPoint(point);
        ASSERT_GT(screen.z, camera.nearClipPlane) << "in front of the camera";
        ExpectNear(camera.ScreenToWorldPoint(screen), point);
        EXPECT_LT(DistanceFromRay(camera.ScreenPointToRay(screen), point), kTolerance)
            << "a tap where the point shows casts a ray through it";
        ExpectNear(camera.WorldToViewportPoint(point), camera.ScreenToViewportPoint(screen));
    }
}

TEST_P(CameraScreenTest, ScreenPointsGoToTheWorldAndBack) {
    Vector2 size = GetParam().size;
    const Vector3 fractions[] = {{0, 0, 1}, {1, 1, 12}, {0.25f, 0.8f, 50}, {0.5f, 0.5f, 0.5f}};
    for (Vector3 fraction : fractions) {
        Vector3 screen{fraction.x * size.x, fraction.y * size.y, fraction.z};
        // Pixels need the wider tolerance. At depth 0.5 on a screen 1920 high, one world unit
        // spans about 6900 pixels, and floats near the camera's z of -34 are about 0.000004 apart,
        // so one rounding step alone can move the result by 0.026 pixels.
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CameraScreenTest,
                         ::testing::Values(CameraScreenCase{"Reference1080x1920", {1080, 1920}},
                                           CameraScreenCase{"Window540x960", {540, 960}},
                                           CameraScreenCase{"Landscape1920x1080", {1920, 1080}},
                                           CameraScreenCase{"Square800", {800, 800}}),
                         [](const auto& info) { return std::string(info.param.name); });

class MainCameraTest : public SceneTest {
protected:
    Camera& Add(const char* name, bool isMain) {
        Camera& camera = Create(name).AddComponent<Camera>();
        camera.isMain = isMain;
        return camera;
    }
};

TEST_F(MainCameraTest, IsTheFirstEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::main(runtime), nullptr);
    Camera& preview = Add("preview", false);
    Camera& main = Add("main", true);
    Load();
    EXPECT_EQ(Camera::main(runtime), &main);

    // A second one marked main later does not take over.
    Camera& other = Add("other", true);
    EXPECT_EQ(Camera::main(runtime), &main);

    // Disabling gives up the camera's place in the order, so the order is that of enabling, not of
    // creation.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::main(runtime), &other);
    main.SetEnabled(true);
    EXPECT_EQ(Camera::main(runtime), &other) << "re-enabled, it joins at the end";

    other.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(runtime), &main);
    runtime.scene().Destroy(main.gameObject());
    // With the other camera's object inactive, nothing is left to choose. The destroyed camera
    // must be gone at once, not just after the next step.
    EXPECT_EQ(Camera::main(runtime), nullptr);
    Step();
    EXPECT_EQ(Camera::main(runtime), nullptr);
    EXPECT_FALSE(preview.isMain);
}

TEST_F(MainCameraTest, IsNoneBeforeTheSceneIsLoaded) {
    Add("main", true);
    EXPECT_EQ(Camera::main(runtime), nullptr);
    Load();
    EXPECT_NE(Camera::main(runtime), nullptr);
}

TEST_F(MainCameraTest, AnotherRuntimesCameraIsNotThisOnesMain) {
    Add("main", true);
    Load();
    // Declared before the runtime that uses it, so it is destroyed after it.
    TestPlatform otherWorld;
    Runtime other(otherWorld.platform);
    EXPECT_EQ(Camera::main(other), nullptr);
}

}  // namespace
}  // namespace camera_tests
}  // namespace tarnwick
