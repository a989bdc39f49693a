/*
 * Checks the world matrices that a Transform caches against ones worked out from scratch. A
 * fixture builds a three-level chain (stand, turntable, car) plus an unrelated object. Some tests
 * read the car's world pose, change something above it, and compare the result with Chain(), which
 * uses local poses only. Others watch worldRefreshCount() to see that matrices are recomputed only
 * after a real move. The caches must be read before the change, since a cache that was never
 * filled cannot be caught being stale.
 */
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/math/Matrix4x4.h"
#include "platform/scene/Transform.h"
#include "support/ExpectNear.h"
#include "support/SceneTest.h"

namespace tarnwick {
// Its own: a test program's files are compiled together, and this tolerance is not theirs.
namespace transform_matrix_tests {
namespace {

constexpr float kTolerance = 1e-4f;

using tarnwick::ExpectNear;
// This overload fixes the tolerance; the inner call has three arguments, so it goes to the shared
// helper and does not recurse.
void ExpectNear(Vector3 actual, Vector3 expected) {
    ExpectNear(actual, expected, kTolerance);
}

void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected) {
    ExpectNear(actual, expected, kTolerance);
}

// The local-to-world matrix worked out afresh from the local poses up the chain.
Matrix4x4 Chain(const Transform& t) {
    // Reads local values only, never a cached matrix, so a stale cache cannot leak into the
    // expected result.
    Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    // The parent's matrix goes on the left so that the local pose is applied first. For the
    // turntable, (0, 1, 0) is doubled by the stand and then shifted to (10, 2, 0). The recursion
    // ends at the object without a parent.
    return t.parent() == nullptr ? local : Chain(*t.parent()) * local;
}

// A car on a turntable on a stand, each turned and scaled, and a stranger beside them.
class TransformMatrixTest : public SceneTest {
public:
    TransformMatrixTest() {
        stand.SetLocalPosition({10, 0, 0});
        stand.SetLocalRotation(Quaternion::Euler(0, 90, 0));
        stand.SetLocalScale({2, 2, 2});
        table.SetLocalPosition({0, 1, 0});
        table.SetLocalEulerAngles({0, 30, 0});
        car.SetLocalPosition({1, 0, 3});
        car.SetLocalRotation(Quaternion::Euler(10, -20, 5));
        car.SetLocalScale({1, 0.5f, 4});
    }

    // These are public so that the functions in Change can reach them from outside the class.
    // Their order matters: members are initialised as declared, and a parent has to exist before
    // its address is passed to Create.
    Transform& stand = Create("stand").transform();
    Transform& table = Create("turntable", &stand).transform();
    Transform& car = Create("car", &table).transform();
    Transform& stranger = Create("stranger").transform();

protected:
    // A single sum is enough for the tests that expect no refresh at all, because the counts are
    // compared for equality.
    uint32_t RefreshesOfTheChain() const {
        return stand.worldRefreshCount() + table.worldRefreshCount() + car.worldRefreshCount();
    }

    // Reads every part of the car's world pose.
    void ReadEverything() const {
        (void)car.position();
        (void)car.rotation();
        (void)car.lossyScale();
        (void)car.forward();
        (void)car.TransformPoint({1, 1, 1});
        (void)car.InverseTransformPoint({1, 1, 1});
        (void)car.localToWorldMatrix();
        (void)car.worldToLocalMatrix();
    }
};

// The car's origin gives a number to check by hand: (1, 0, 3) turned 30 degrees and raised by 1 is
// about (2.37, 1, 2.10) on the stand, which doubled, yawed 90 degrees and moved by 10 is about
// (14.20, 2, -4.73).
TEST_F(TransformMatrixTest, MatricesAgreeWithTheWorldPose) {
    const Matrix4x4& toWorld = car.localToWorldMatrix();
    ExpectNear(toWorld, Chain(car));
    ExpectNear(toWorld.GetColumn(3).xyz(), car.position());
    // MultiplyVector leaves the stand's and the car's scale in the result, so it is normalised
    // before being compared with a unit direction.
    ExpectNear(toWorld.MultiplyVector(Vector3::forward).Normalized(), car.forward());
    ExpectNear(car.worldToLocalMatrix(), Chain(car).Inverse());
    ExpectNear(car.worldToLocalMatrix() * toWorld, Matrix4x4::identity);
    ExpectNear(stranger.localToWorldMatrix(), Matrix4x4::identity);
}

// One way to disturb the chain; the name serves both as the test's suffix and as its printed
// value.
struct Change {
    const char* name;
    std::function<void(TransformMatrixTest&)> apply;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the object's
// raw bytes.
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

// The fixture is already a test class, so only the parameter interface is added to it.
class ChangeUpTheChainTest : public TransformMatrixTest,
                             public ::testing::WithParamInterface<Change> {};

TEST_P(ChangeUpTheChainTest, MovesTheCachedMatricesOfTheGrandchild) {
    // Held as a copy, because a reference could change along with the cache. This read and the
    // next fill both matrices before the change, so a missed invalidation would show.
    const Matrix4x4 before = car.localToWorldMatrix();
    (void)car.worldToLocalMatrix();
    GetParam().apply(*this);

    // Guards the test itself: if the change left the car where it was, a stale matrix would pass
    // the comparisons below.
    EXPECT_NE(car.localToWorldMatrix(), before) << "the car did not move";
    ExpectNear(car.localToWorldMatrix(), Chain(car));
    ExpectNear(car.worldToLocalMatrix(), Chain(car).Inverse());
    ExpectNear(car.position(), Chain(car).GetColumn(3).xyz());
}

INSTANTIATE_TEST_SUITE_P(
    EachWayToMove, ChangeUpTheChainTest,
    ::testing::Values(Change{"StandMoved",
                             [](auto& t) {
                                 t.stand.SetLocalPosition({0, 5, 0});
                             }},
                      Change{"StandTurned",
                             [](auto& t) {
                                 t.stand.SetLocalEulerAngles({0, 45, 0});
                             }},
                      Change{"StandScaled",
                             [](auto& t) {
                                 t.stand.SetLocalScale({1, 3, 1});
                             }},
                      Change{"StandPlacedInTheWorld",
                             [](auto& t) {
                                 t.stand.SetPosition({-4, 0, 2});
                             }},
                      Change{"StandOrbited",
                             [](auto& t) { t.stand.RotateAround(Vector3::zero, Vector3::up, 30); }},
                      Change{"StandLookedAway",
                             [](auto& t) {
                                 t.stand.LookAt({0, 0, 50});
                             }},
                      Change{"StandParentedKeepingItsLocalPose",
                             [](auto& t) {
                                 // The stranger has to move first. Under a parent with the
                                 // identity pose the stand would stay put in the world, and the
                                 // check that the car moved would fail.
                                 t.stranger.SetLocalPosition({0, 0, 9});
                                 t.stand.SetParent(&t.stranger, false);
                             }},
                      Change{"StrangerMovedAfterTakingTheStand",
                             [](auto& t) {
                                 // Parenting and a read come before the move, so the caches are
                                 // filled under the new parent and the move itself has to reach
                                 // the car through the new link.
                                 t.stand.SetParent(&t.stranger, false);
                                 (void)t.car.position();
                                 t.stranger.SetLocalPosition({0, 0, 9});
                             }},
                      Change{"TableTurnedInTheWorld",
                             [](auto& t) { t.table.SetRotation(Quaternion::Euler(0, 180, 0)); }},
                      Change{"TableTakenOffTheStandKeepingItsLocalPose",
                             [](auto& t) { t.table.SetParent(nullptr, false); }},
                      Change{"PoseCopiedOntoTheTable",
                             [](auto& t) { t.table.CopyLocalPose(t.stranger); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformMatrixTest, ReadingAnUnmovedTransformDoesNoWork) {
    ReadEverything();
    // The first read has settled whatever the constructor's setters left pending, so from here on
    // the count should stand still.
    const uint32_t refreshes = RefreshesOfTheChain();
    for (int i = 0; i < 10; ++i)
        ReadEverything();
    EXPECT_EQ(RefreshesOfTheChain(), refreshes);

    // Moving something elsewhere in the scene leaves the chain alone.
    stranger.SetLocalPosition({3, 3, 3});
    (void)stranger.position();
    ReadEverything();
    EXPECT_EQ(RefreshesOfTheChain(), refreshes);

    // Writing the pose it already has is not a move.
    stand.SetLocalPosition(stand.localPosition());
    stand.SetLocalRotation(stand.localRotation());
    stand.SetLocalScale(stand.localScale());
    ReadEverything();
    EXPECT_EQ(RefreshesOfTheChain(), refreshes);
}

TEST_F(TransformMatrixTest, AMoveIsWorkedOutOnceForEachTransformBelowIt) {
    ReadEverything();
    const uint32_t standBefore = stand.worldRefreshCount();
    const uint32_t tableBefore = table.worldRefreshCount();
    const uint32_t carBefore = car.worldRefreshCount();

    // Several moves before a read cost one refresh of each matrix of each transform.
    table.SetLocalPosition({0, 2, 0});
    table.SetLocalPosition({0, 3, 0});
    table.SetLocalEulerAngles({0, 60, 0});
    ReadEverything();
    ReadEverything();
    EXPECT_EQ(stand.worldRefreshCount(), standBefore) << "a child's move marked its parent";
    // Two refreshes are one for the matrix to world space and one for its inverse, despite three
    // moves and two rounds of reads. ReadEverything touches only the car, so the table is
    // refreshed on the car's behalf.
    EXPECT_EQ(table.worldRefreshCount(), tableBefore + 2);
    EXPECT_EQ(car.worldRefreshCount(), carBefore + 2);
}

TEST_F(TransformMatrixTest, AMovedChildLeavesItsParentsCacheAlone) {
    ReadEverything();
    const Matrix4x4 tableMatrix = table.localToWorldMatrix();
    const uint32_t tableBefore = table.worldRefreshCount();
    car.SetLocalPosition({-7, 0, 0});
    // Reading the table after the car has moved would trigger a refresh if the child had marked
    // it, and the count on the next line would show that.
    EXPECT_EQ(table.localToWorldMatrix(), tableMatrix);
    EXPECT_EQ(table.worldRefreshCount(), tableBefore);
    ExpectNear(car.localToWorldMatrix(), Chain(car));
}

TEST_F(TransformMatrixTest, AClonePicksUpTheMatrixOfItsNewParent) {
    ReadEverything();
    // The car's caches are full at this point, so a clone that kept its source's matrices would
    // report the pose under the turntable.
    GameObject& clone = *runtime.scene().Instantiate(car.gameObject(), &stranger);
    stranger.SetLocalPosition({0, 0, 20});
    ExpectNear(clone.transform().localToWorldMatrix(), Chain(clone.transform()));
    // The clone keeps the local position (1, 0, 3), which under the stranger at (0, 0, 20) is (1,
    // 0, 23) in the world.
    ExpectNear(clone.transform().position(), stranger.TransformPoint(car.localPosition()));
}

}  // namespace
}  // namespace transform_matrix_tests
}  // namespace tarnwick
