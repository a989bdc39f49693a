/*
 * Checks ray queries against box and sphere volumes placed in a scene. A test builds its objects
 * through Shapes, calls Load, and only then casts rays, usually from the origin along +z. A table
 * of cases covers the distance and surface normal for different poses and scales, while the
 * fixture tests cover ordering, switching off, moving, destroying and cloning. NearestName keeps
 * its latest hit in lastHit, so a test can check the name first and the distance afterwards.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "support/ExpectNear.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;

const Ray kForward{Vector3::zero, Vector3::forward};

// Makes tap volumes on their own objects.
struct Shapes {
    Scene& scene;

    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 scale = Vector3::one,
                     Transform* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        object.transform().SetLocalPosition(position);
        object.transform().SetLocalScale(scale);
        return object.AddComponent<BoxCollider>();
    }
    SphereCollider& Ball(const std::string& name, Vector3 position, float radius,
                         Vector3 scale = Vector3::one) {
        GameObject& object = scene.CreateObject(name);
        object.transform().SetLocalPosition(position);
        object.transform().SetLocalScale(scale);
        SphereCollider& ball = object.AddComponent<SphereCollider>();
        // The radius is in local units, so the object's scale still applies to it.
        ball.radius = radius;
        return ball;
    }
};

// Volumes looked at from the origin along +z unless a test says otherwise.
class PhysicsTest : public SceneTest {
protected:
    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 scale = Vector3::one,
                     Transform* parent = nullptr) {
        return shapes.Box(name, position, scale, parent);
    }
    SphereCollider& Ball(const std::string& name, Vector3 position, float radius) {
        return shapes.Ball(name, position, radius);
    }
    // The name of the nearest object hit, or "" for a miss.
    std::string NearestName(const Ray& ray = kForward, float maxDistance = Physics::kInfinity) {
        RaycastHit hit;
        // A miss leaves lastHit as it was, so read it only after a name has come back.
        if (!Physics::Raycast(ray, hit, maxDistance)) return "";
        lastHit = hit;
        return hit.collider->gameObject().name();
    }

    // The base class is built before this member, so the runtime already exists when its scene is
    // bound here.
    Shapes shapes{runtime.scene()};
    RaycastHit lastHit;
};

// One row of the shape table. Distance and normal are compared only when hits is true, so rows
// that miss fill them with 0 and {}.
struct ShapeCase {
    const char* name;
    // Run inside the test body, because no scene exists yet when the table itself is initialised.
    std::function<void(Shapes&)> build;
    Ray ray;
    bool hits;
    float distance;
    Vector3 normal;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// About 0.7071: both the distance from the centre of a unit square to its corner and each
// component of a unit normal at 45 degrees. It must stay above kShapes, which reads it during
// initialisation.
const float kHalfDiagonal = std::sqrt(0.5f);

const ShapeCase kShapes[] = {
    {"BoxAhead",
     [](Shapes& t) {
         // A unit box centred at z 5 has its front face at 5 - 0.5 = 4.5.
         t.Box("box", {0, 0, 5});
     },
     kForward,
     true,
     4.5f,
     {0, 0, -1}},
    {"BoxStretchedAlongTheRay",
     [](Shapes& t) {
         // Scale 4 makes the half depth 2, so the front face is at 5 - 2 = 3.
         t.Box("box", {0, 0, 5}, {1, 1, 4});
     },
     kForward,
     true,
     3.0f,
     {0, 0, -1}},
    {"BoxSizeAndCentreInLocalUnits",
     [](Shapes& t) {
         // The centre ends up at 5 + 1 * 2 = 7 and the half depth is 2 * 2 / 2 = 2, which puts the
         // front face at 5.
         BoxCollider& box = t.Box("box", {0, 0, 5}, {1, 1, 2});
         box.size = {2, 2, 2};
         box.center = {0, 0, 1};  // two world units forward, at scale 2
     },
     kForward,
     true,
     5.0f,
     {0, 0, -1}},
    {"BoxTurnedOnItsCorner",
     [](Shapes& t) {
         // The front edge is at 5 - 0.7071 = 4.2929. The face slopes away at 45 degrees, so a ray
         // 0.1 to the side enters 0.1 later, at about 4.3929.
         t.Box("box", {0, 0, 5}).transform().SetLocalEulerAngles({0, 45, 0});
     },
     // Just right of the front edge: the face towards +x, -z.
     {{0.1f, 0, 0}, Vector3::forward},
     true,
     5.0f - kHalfDiagonal + 0.1f,
     {kHalfDiagonal, 0, -kHalfDiagonal}},
    {"BoxScaledUnderATurnedParent",
     [](Shapes& t) {
         GameObject& parent = t.scene.CreateObject("turntable");
         parent.transform().SetLocalPosition({0, 0, 5});
         parent.transform().SetLocalEulerAngles({0, 90, 0});
         // Four long on its own x axis, which the parent turns onto the world's z axis.
         t.Box("box", Vector3::zero, {4, 1, 1}, &parent.transform());
     },
     kForward,
     true,
     3.0f,
     {0, 0, -1}},
    {"BoxBeside",
     [](Shapes& t) {
         t.Box("box", {3, 0, 5});
     },
     kForward,
     false,
     0,
     {}},
    {"BoxBehind",
     [](Shapes& t) {
         t.Box("box", {0, 0, -5});
     },
     kForward,
     false,
     0,
     {}},
    {"RayFromInsideTheBox",
     [](Shapes& t) {
         // The box spans z -0.3 to 0.7 and so contains the origin. The face where the ray leaves
         // does not count as a hit.
         t.Box("box", {0, 0, 0.2f});
     },
     kForward,
     false,
     0,
     {}},
    {"BallAhead",
     [](Shapes& t) {
         t.Ball("ball", {0, 0, 10}, 0.5f);
     },
     kForward,
     true,
     9.5f,
     {0, 0, -1}},
    {"BallScaledUnevenlyStaysRoundAtItsLargestScale",
     [](Shapes& t) {
         // The largest scale gives a radius of 0.5 * 3 = 1.5 and a hit at 8.5. Stretching only
         // along y would have left it at 9.5.
         t.Ball("ball", {0, 0, 10}, 0.5f, {1, 3, 1});
     },
     kForward,
     true,
     8.5f,
     {0, 0, -1}},
    {"BallGrazedOffCentre",
     [](Shapes& t) {
         // The ray passes 0.4 from the centre, so half the chord is sqrt(0.25 - 0.16) = 0.3 and
         // the entry is at 9.7. The normal is (-0.4, 0, -0.3) divided by the radius 0.5.
         t.Ball("ball", {0.4f, 0, 10}, 0.5f);
     },
     kForward,
     true,
     9.7f,
     {-0.8f, 0, -0.6f}},
    {"BallFromAboveWithAnUnnormalisedDirection",
     [](Shapes& t) {
         // The direction has length 5, yet the distance is in world units: 10 - 1 = 9, not 9 / 5 =
         // 1.8.
         t.Ball("ball", {0, 0, 0}, 1.0f);
     },
     {{0, 10, 0}, {0, -5, 0}},
     true,
     9.0f,
     {0, 1, 0}},
    {"BallMissed",
     [](Shapes& t) {
         t.Ball("ball", {0, 2, 10}, 0.5f);
     },
     kForward,
     false,
     0,
     {}},
    {"RayFromInsideTheBall",
     [](Shapes& t) {
         // The ball spans z -0.5 to 1.5, so the ray starts inside it, with the same result as for
         // a box.
         t.Ball("ball", {0, 0, 0.5f}, 1.0f);
     },
     kForward,
     false,
     0,
     {}},
};

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ShapeTest, RayEntersTheVolumeWhereItsPoseAndScalePutIt) {
    const ShapeCase& c = GetParam();
    c.build(shapes);
    Load();
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.ray, hit), c.hits);
    if (!c.hits) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // The direction is normalised first because the distance is in world units, not multiples of
    // the direction's length.
    ExpectNear(hit.point, c.ray.origin + c.ray.direction.Normalized() * c.distance, 1e-4f);
    ExpectNear(hit.normal, c.normal, 1e-4f);
    ASSERT_NE(hit.collider.Get(), nullptr);
}

TEST_F(PhysicsTest, NearestVolumeWinsWhateverTheOrderTheyWereMade) {
    Box("far", {0, 0, 9});
    Ball("near", {0, 0, 3}, 0.5f);
    Box("middle", {0, 0, 6});
    Load();
    EXPECT_EQ(NearestName(), "near");
    EXPECT_NEAR(lastHit.distance, 2.5f, 1e-5f);

    std::vector<RaycastHit> hits;
    // The return value is the number of hits, and the vector is filled from nearest to farthest.
    ASSERT_EQ(Physics::RaycastAll(kForward, hits), 3u);
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits)
        names.push_back(hit.collider->gameObject().name());
    EXPECT_THAT(names, ElementsAre("near", "middle", "far"));
}

TEST_F(PhysicsTest, DisabledAndInactiveVolumesAreSkippedUntilTheyComeBack) {
    BoxCollider& disabled = Box("disabled", {0, 0, 2});
    GameObject& hiddenParent = Create("hidden parent");
    Box("inside hidden", {0, 0, 4}, Vector3::one, &hiddenParent.transform());
    Box("behind", {0, 0, 8});
    Load();
    // The nearest box is switched off itself, the second through its parent, which leaves only the
    // one at z 8.
    disabled.SetEnabled(false);
    hiddenParent.SetActive(false);
    EXPECT_EQ(NearestName(), "behind");

    hiddenParent.SetActive(true);
    EXPECT_EQ(NearestName(), "inside hidden");
    disabled.SetEnabled(true);
    EXPECT_EQ(NearestName(), "disabled");
}

TEST_F(PhysicsTest, MaxDistanceCutsTheRayShort) {
    Box("box", {0, 0, 5});
    Load();
    // The front face is at 4.5, so the two limits fall just either side of it.
    EXPECT_EQ(NearestName(kForward, 4.4f), "");
    EXPECT_EQ(NearestName(kForward, 4.6f), "box");
}

TEST_F(PhysicsTest, VolumeFollowsItsObjectAndADestroyedOneIsNeverHit) {
    BoxCollider& moving = Box("moving", {5, 0, 5});
    Box("wall", {0, 0, 20});
    Load();
    EXPECT_EQ(NearestName(), "wall");
    // There is no Step between the move and the next ray, so the query has to use the current
    // position.
    moving.transform().SetPosition({0, 0, 5});
    EXPECT_EQ(NearestName(), "moving");

    runtime.scene().Destroy(moving.gameObject());
    // Asked once before the Step and once after it, since a destroyed volume must drop out at once
    // and not only when it is freed.
    EXPECT_EQ(NearestName(), "wall");
    Step();
    EXPECT_EQ(NearestName(), "wall");
}

TEST_F(PhysicsTest, TogglingVolumesOverManyFramesKeepsTheListAsLongAsTheVolumes) {
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 5; ++i)
        boxes.push_back(&Box("box " + std::to_string(i), {0, 0, 5.0f + i}));
    Load();
    for (int frame = 0; frame < 50; ++frame) {
        for (BoxCollider* box : boxes) {
            // Five boxes over 50 frames make 250 off-and-on pairs. If each pair left an extra
            // entry behind, the list would grew far past five.
            box->SetEnabled(false);
            box->SetEnabled(true);
        }
        Step();
    }
    EXPECT_EQ(runtime.list(Phase::Colliders).size(), boxes.size());
    EXPECT_EQ(NearestName(), "box 0");
}

TEST_F(PhysicsTest, ClonedVolumeKeepsItsShapeAndIsHitOnItsOwn) {
    GameObject& original = Create("crate");
    BoxCollider& box = original.AddComponent<BoxCollider>();
    box.size = {1, 1, 4};
    // Switched off before cloning so that only the clone can be hit. Both are called crate, so the
    // position check below is what tells them apart.
    original.SetActive(false);
    Load();
    GameObject& clone = *runtime.scene().Instantiate(original);
    clone.transform().SetPosition({0, 0, 10});
    clone.SetActive(true);
    EXPECT_EQ(NearestName(), "crate");
    EXPECT_EQ(lastHit.collider->gameObject().transform().position().z, 10.0f);
    // The copied size of 4 along z puts the front face at 10 - 2 = 8; a default box would give
    // 9.5.
    EXPECT_NEAR(lastHit.distance, 8.0f, 1e-5f);
}

TEST(PhysicsWithoutRuntimeTest, NothingIsHitWhenNoRuntimeIsCurrent) {
    ASSERT_EQ(Runtime::Current(), nullptr);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(kForward, hit));
    // Starts with three entries to show that the vector is emptied even when there is nothing to
    // search.
    std::vector<RaycastHit> hits(3);
    EXPECT_EQ(Physics::RaycastAll(kForward, hits), 0u);
    EXPECT_TRUE(hits.empty());
}

}  // namespace
}  // namespace tarnwick
