/*
 * Exercises Transform's poses and hierarchy: conversion between local and world space,
 * reparenting, activation and destruction through the tree, turning, Euler angles and cloning.
 * Many tests share one parent that is moved, yawed and scaled, so that an ignored parent or a
 * wrong order of operations changes the numbers. Results that go through rotation arithmetic are
 * mostly compared within a tolerance, while values that should come back as written are compared
 * exactly. Tests about activation and destruction call Load() before they act on the tree.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "platform/math/Stepping.h"
#include "platform/scene/Transform.h"
#include "support/ExpectNear.h"
#include "support/SceneTest.h"

namespace tarnwick {
// Its own: a test program's files are compiled together, and this tolerance is not theirs.
namespace transform_tests {
namespace {

constexpr float kTolerance = 1e-4f;

using tarnwick::ExpectNear;
// Plain Vector3 parameters let the tests pass braced values such as {10, 0, -2}, from which a
// template could not deduce a type.
void ExpectNear(Vector3 actual, Vector3 expected) {
    ExpectNear(actual, expected, kTolerance);
}

class TransformTest : public SceneTest {
protected:
    // A parent at (10, 0, 0), yawed 90 degrees, scaled 2; a child one unit along its x axis.
    Transform& MakeTurnedParent() {
        // Only the parent is made here; the tests create the child. Under this parent a local
        // point (x, y, z) lands at (10 + 2z, 2y, -2x) in the world, which is where the expected
        // numbers below come from.
        Transform& parent = Create("parent").transform();
        parent.SetLocalPosition({10, 0, 0});
        parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
        parent.SetLocalScale({2, 2, 2});
        return parent;
    }
};

TEST_F(TransformTest, ChildWorldPoseFollowsTheParent) {
    Transform& parent = MakeTurnedParent();
    Transform& child = Create("child", &parent).transform();
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalScale({3, 1, 1});

    // The parent's x axis points along world -z after the yaw.
    ExpectNear(child.position(), {10, 0, -2});
    // The child has no rotation of its own, so its forward is the parent's, and a 90 degree yaw
    // turns +z to +x.
    ExpectNear(child.forward(), Vector3::right);
    ExpectNear(child.lossyScale(), {6, 2, 2});

    parent.SetPosition({0, 5, 0});
    // Only the offset changes: the child still hangs two units along -z from the parent. Once the
    // yaw is removed below, the same offset points along +x.
    ExpectNear(child.position(), {0, 5, -2});
    parent.SetRotation(Quaternion::identity);
    ExpectNear(child.position(), {2, 5, 0});
    ExpectNear(child.forward(), Vector3::forward);
}

TEST_F(TransformTest, PointsGoToWorldSpaceAndBack) {
    Transform& parent = MakeTurnedParent();
    Transform& child = Create("child", &parent).transform();
    child.SetLocalPosition({1, 2, 3});
    child.SetLocalRotation(Quaternion::Euler(30, -20, 10));
    child.SetLocalScale({1, 0.5f, 4});

    const Vector3 points[] = {{0, 0, 0}, {1, -2, 0.5f}, {-7, 3, 11}};
    for (Vector3 point : points) {
        Vector3 world = child.TransformPoint(point);
        ExpectNear(child.InverseTransformPoint(world), point);
        // Spells out the order within one level: scale, then rotate, then translate, and only then
        // the parent. With a scale of (1, 0.5, 4) and a tilted rotation, swapping the first two
        // would give another point.
        ExpectNear(world, parent.TransformPoint(child.localPosition() +
                                                child.localRotation() *
                                                    Vector3::Scale(child.localScale(), point)));
    }
    ExpectNear(child.TransformPoint(Vector3::zero), child.position());
    // Directions turn with the object but are neither moved nor scaled.
    ExpectNear(child.TransformDirection(Vector3::up), child.rotation() * Vector3::up);
    ExpectNear(child.InverseTransformDirection(child.up()), Vector3::up);
}

// World values are set and must be turned into local ones. The position (4, -1, 7) corresponds to
// the local (-3.5, -0.5, -3), and a world yaw of 45 under a parent yawed 90 is a local yaw of -45.
TEST_F(TransformTest, WorldSettersWorkThroughAParent) {
    Transform& parent = MakeTurnedParent();
    Transform& child = Create("child", &parent).transform();
    child.SetPosition({4, -1, 7});
    child.SetRotation(Quaternion::Euler(0, 45, 0));
    ExpectNear(child.position(), {4, -1, 7});
    EXPECT_TRUE(Approximately(child.rotation(), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(Approximately(child.localRotation(), Quaternion::Euler(0, -45, 0)));
}

TEST_F(TransformTest, ZeroScaleParentDoesNotPoisonPoints) {
    Transform& parent = Create("flat").transform();
    parent.SetLocalScale({0, 1, 1});
    // Undoing the scale would divide 5 by zero on x. The expected answer is 0 on that axis, not
    // infinity or NaN, with y and z unaffected.
    Vector3 local = parent.InverseTransformPoint({5, 2, 1});
    EXPECT_EQ(local, Vector3(0, 2, 1));
}

// Despite its name, the flag decides the fate of the whole pose: rotation and scale are kept in
// world or local terms along with the position.
struct ParentingCase {
    bool worldPositionStays;
    const char* name;
};

void PrintTo(const ParentingCase& c, std::ostream* os) {
    *os << c.name;
}

class SetParentTest : public TransformTest, public ::testing::WithParamInterface<ParentingCase> {};

// The object starts without a parent, so its local and world poses agree at first. Afterwards one
// of the two must be unchanged and the other follows from the parent.
TEST_P(SetParentTest, KeepsWorldOrLocalPoseAsAsked) {
    Transform& parent = MakeTurnedParent();
    Transform& object = Create("object").transform();
    object.SetLocalPosition({1, 2, 3});
    object.SetLocalEulerAngles({12.3456f, 201.9f, 30});
    object.SetLocalScale({4, 4, 4});
    const Quaternion turn = Quaternion::Euler(12.3456f, 201.9f, 30);

    ASSERT_TRUE(object.SetParent(&parent, GetParam().worldPositionStays));
    EXPECT_EQ(object.parent(), &parent);

    if (GetParam().worldPositionStays) {
        ExpectNear(object.position(), {1, 2, 3});
        EXPECT_TRUE(Approximately(object.rotation(), turn));
        // Compared exactly: angles recomputed from a quaternion would generally carry rounding, so
        // this asks for the written values to survive the change of parent.
        EXPECT_EQ(object.eulerAngles(), Vector3(12.3456f, 201.9f, 30));
        ExpectNear(object.lossyScale(), {4, 4, 4});
        // The parent's scale of 2 is divided out of the original 4 to keep the world size.
        ExpectNear(object.localScale(), {2, 2, 2});
    } else {
        EXPECT_EQ(object.localPosition(), Vector3(1, 2, 3));
        EXPECT_EQ(object.localScale(), Vector3(4, 4, 4));
        // With the local pose kept, (1, 2, 3) now means (16, 4, -2) in the world.
        ExpectNear(object.position(), parent.TransformPoint({1, 2, 3}));
        EXPECT_TRUE(Approximately(object.rotation(), parent.rotation() * turn));
        EXPECT_EQ(object.localEulerAngles(), Vector3(12.3456f, 201.9f, 30));
    }
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(BothModes, SetParentTest,
                         ::testing::Values(ParentingCase{true, "WorldPoseStays"},
                                           ParentingCase{false, "LocalPoseStays"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, UnparentingKeepingWorldPoseKeepsIt) {
    Transform& parent = MakeTurnedParent();
    Transform& child = Create("child", &parent).transform();
    child.SetLocalPosition({1, 1, 1});
    Vector3 world = child.position();
    // Called without the flag, SetParent keeps the world pose: the child stays at (12, 2, -2) and
    // its local scale grows from 1 to 2 to make up for the lost parent.
    ASSERT_TRUE(child.SetParent(nullptr));
    ExpectNear(child.position(), world);
    ExpectNear(child.localScale(), {2, 2, 2});
    EXPECT_TRUE(parent.children().empty());
}

TEST_F(TransformTest, RefusesCyclesAndLeavesTheTreeAsItWas) {
    Transform& root = Create("root").transform();
    Transform& child = Create("child", &root).transform();
    Transform& grandchild = Create("grandchild", &child).transform();

    // Covers a loop of each length available here: the object itself, its child and its
    // grandchild. A refusal is reported by the return value.
    EXPECT_FALSE(root.SetParent(&root));
    EXPECT_FALSE(root.SetParent(&child));
    EXPECT_FALSE(root.SetParent(&grandchild));
    EXPECT_FALSE(child.SetParent(&grandchild));

    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(child.parent(), &root);
    ASSERT_EQ(root.childCount(), 1u);
    EXPECT_EQ(&root.GetChild(0), &child);
    // IsChildOf looks through any depth of ancestors, but an object does not count as its own
    // child.
    EXPECT_TRUE(grandchild.IsChildOf(root));
    EXPECT_TRUE(grandchild.IsChildOf(child));
    EXPECT_FALSE(root.IsChildOf(grandchild));
    EXPECT_FALSE(root.IsChildOf(root));
}

TEST_F(TransformTest, MovingBetweenParentsUpdatesBothChildLists) {
    Transform& first = Create("first").transform();
    Transform& second = Create("second").transform();
    Transform& a = Create("a", &first).transform();
    Transform& b = Create("b", &first).transform();

    ASSERT_TRUE(a.SetParent(&second));
    ASSERT_EQ(first.childCount(), 1u);
    // With its first entry gone the list closes up, so b is now at index 0.
    EXPECT_EQ(&first.GetChild(0), &b);
    ASSERT_EQ(second.childCount(), 1u);
    EXPECT_EQ(&second.GetChild(0), &a);
    // Asking for the current parent succeeds and must not add a second entry to the list.
    EXPECT_TRUE(a.SetParent(&second));  // already there
    EXPECT_EQ(second.childCount(), 1u);
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDeactivates) {
    GameObject& hidden = Create("hidden");
    hidden.SetActive(false);
    GameObject& object = Create("object");
    Load();

    // The object's own flag is left alone; only the effective state follows the inactive parent,
    // which is why unparenting brings it back without a call to SetActive.
    ASSERT_TRUE(object.transform().SetParent(&hidden.transform()));
    EXPECT_TRUE(object.activeSelf());
    EXPECT_FALSE(object.activeInHierarchy());
    ASSERT_TRUE(object.transform().SetParent(nullptr));
    EXPECT_TRUE(object.activeInHierarchy());
}

TEST_F(TransformTest, DestroyingUnlinksWhateverTheCreationOrder) {
    // The child was created before its parent, so it is freed after it.
    GameObject& child = Create("child");
    GameObject& parent = Create("parent");
    GameObject& keeper = Create("keeper");
    ASSERT_TRUE(child.transform().SetParent(&parent.transform()));
    ASSERT_TRUE(parent.transform().SetParent(&keeper.transform()));
    Load();

    runtime.scene().Destroy(parent);
    // The link to the surviving parent is gone as soon as Destroy returns; the objects are looked
    // up only after the step that follows. The child goes too, although only its parent was
    // destroyed.
    EXPECT_TRUE(keeper.transform().children().empty());
    Step();
    EXPECT_EQ(runtime.scene().Find("child"), nullptr);
    EXPECT_EQ(runtime.scene().Find("parent"), nullptr);
    EXPECT_EQ(keeper.transform().childCount(), 0u);
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsThePoint) {
    Transform& gun = Create("gun").transform();
    gun.SetPosition({1, 1, 1});
    // The targets lie to the side, straight behind, above and diagonally below. For (4, 5, 1) the
    // offset is (3, 4, 0), so forward should be (0.6, 0.8, 0).
    struct Case {
        Vector3 target;
    } cases[] = {{{11, 1, 1}}, {{1, 1, -4}}, {{4, 5, 1}}, {{-2, 0, 3}}};
    for (const Case& c : cases) {
        gun.LookAt(c.target);
        ExpectNear(gun.forward(), (c.target - gun.position()).Normalized());
        // Forward alone does not fix the rotation about it. A level right axis together with an
        // upward up axis rules out both roll and an upside-down result.
        EXPECT_NEAR(gun.right().y, 0.0f, kTolerance) << "rolled";
        EXPECT_GT(gun.up().y, 0.0f);
    }

    Quaternion before = gun.rotation();
    // A target at the object's own position gives no direction, so the rotation has to stay
    // exactly as it was.
    gun.LookAt(gun.position());
    EXPECT_EQ(gun.rotation(), before);
}

TEST_F(TransformTest, LookAtWorksUnderATurnedParent) {
    Transform& parent = MakeTurnedParent();
    Transform& child = Create("child", &parent).transform();
    // The child sits at (10, 0, 0) and must face -x. That is a world yaw of -90, but a half turn
    // relative to the parent.
    child.LookAt(Vector3::zero);
    ExpectNear(child.forward(), (Vector3::zero - child.position()).Normalized());
}

TEST_F(TransformTest, RotateAroundTurnsPositionAndOrientation) {
    Transform& camera = Create("camera").transform();
    camera.SetPosition({5, 2, 0});
    camera.LookAt({0, 2, 0});
    const Vector3 centre{0, 0, 0};

    camera.RotateAround(centre, Vector3::up, 90);
    // The axis passes through the centre and is vertical, so the height of 2 is kept while +x
    // turns to -z. The camera turns with its position and still faces the axis.
    ExpectNear(camera.position(), {0, 2, -5});
    ExpectNear(camera.forward(), Vector3::forward);

    // A long orbit in small steps comes back to where it began, still a unit rotation.
    for (int frame = 0; frame < 3600; ++frame)
        camera.RotateAround(centre, Vector3::up, 0.1f);
    // The 3600 steps of 0.1 degrees make one full turn. Rounding adds up over them, hence the
    // wider tolerance.
    ExpectNear(camera.position(), {0, 2, -5}, 1e-3f);
    ExpectNear(camera.forward(), Vector3::forward, 1e-3f);
    // A quaternion's dot product with itself is its squared length, which would drift from 1 if
    // repeated multiplication were left uncorrected.
    EXPECT_NEAR(Quaternion::Dot(camera.rotation(), camera.rotation()), 1.0f, 1e-5f);
}

TEST_F(TransformTest, EulerAnglesReadBackExactlyAsWritten) {
    Transform& parent = MakeTurnedParent();
    Transform& car = Create("car", &parent).transform();
    // Angles read back in the range from 0 to 360, so -10 becomes 350 and -90 becomes 270, while
    // values already in range return bit for bit.
    struct Case {
        Vector3 written;
        Vector3 read;
    } cases[] = {
        {{0, 270, 0}, {0, 270, 0}},
        {{12.3456f, 201.9f, 0}, {12.3456f, 201.9f, 0}},
        {{-10, -90, 77.7777f}, {350, 270, 77.7777f}},
        {{33.3f, 359.5f, 0.1f}, {33.3f, 359.5f, 0.1f}},
    };
    for (const Case& c : cases) {
        car.SetEulerAngles(c.written);
        EXPECT_EQ(car.eulerAngles(), c.read);
        car.SetLocalEulerAngles(c.written);
        EXPECT_EQ(car.localEulerAngles(), c.read);
    }

    // Once something else turns the object, the angles come from its new rotation.
    car.SetLocalEulerAngles({10, -90, 0});
    // The parent's yaw of 90 cancels the local -90. This angle was never written as such, so it is
    // compared with a tolerance.
    ExpectNear(car.eulerAngles(), {10, 0, 0}, 1e-3f);
    // Turning about its own position leaves the object in place and adds 90 degrees of yaw in the
    // world; its local yaw goes from -90 to 0.
    car.RotateAround(car.position(), Vector3::up, 90);
    ExpectNear(car.eulerAngles(), {10, 90, 0}, 1e-3f);
    ExpectNear(car.localEulerAngles(), {10, 0, 0}, 1e-3f);
}

TEST_F(TransformTest, SteppingEulerAnglesTowardsATargetArrivesExactly) {
    Transform& base = Create("base").transform();
    base.SetLocalRotation(Quaternion::Euler(0, 33.3f, 0));
    const Vector3 target{12.3456f, 201.9f, 0};
    int frames = 0;
    // The exact comparison can end the loop only if the last step lands on the target and the
    // angles read back as written. The cap keeps a failure from hanging the test.
    while (base.eulerAngles() != target && frames < 1000) {
        base.SetEulerAngles(MoveTowards(base.eulerAngles(), target, 70.0f * kFrame));
        ++frames;
    }
    // About 169 degrees at 70 per second.
    EXPECT_EQ(frames, 145);
    EXPECT_TRUE(Approximately(base.rotation(), Quaternion::Euler(target)));
}

TEST_F(TransformTest, ClonesCopyTheLocalPose) {
    Transform& parent = MakeTurnedParent();
    GameObject& original = Create("template");
    original.transform().SetLocalPosition({1, 2, 3});
    original.transform().SetLocalEulerAngles({0, -30, 0});
    original.transform().SetLocalScale({2, 1, 1});

    // The new parent changes what the pose means, not its values: the clone's local (1, 2, 3) is
    // (16, 4, -2) in the world, while the original stays at (1, 2, 3).
    GameObject& clone = *runtime.scene().Instantiate(original, &parent);
    EXPECT_EQ(clone.transform().parent(), &parent);
    EXPECT_EQ(clone.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(clone.transform().localRotation(), original.transform().localRotation());
    EXPECT_EQ(clone.transform().localScale(), Vector3(2, 1, 1));
    EXPECT_EQ(clone.transform().localEulerAngles(), Vector3(0, 330, 0));
}

}  // namespace
}  // namespace transform_tests
}  // namespace tarnwick
