#include <cmath>

#include <gmock/gmock.h>

#include "economy/SwapCircle.h"
#include "support/ExpectNear.h"
#include "support/InstantCashTest.h"

namespace tarnwick {
namespace {

// Which circle two chests of the row at -2, 0 and +2 travel on, by the rows of the rule tried in
// order.
TEST(SwapCircle, TheCentreAndTheUpperChestFollowFromWhereTheChestsStand) {
    struct Case {
        float first, second;
        float centre, radius;
        bool firstIsUpper;
    };
    const Case cases[] = {
        {0, -2, -1, 1, true},   // both on the near side: the chest at 0 starts on top
        {-2, 0, -1, 1, false},  //
        {0, 2, 1, 1, false},    // both on the far side: the chest at 0 starts at the bottom
        {2, 0, 1, 1, true},     //
        {2, -2, 0, 2, true},    // opposite sides: around the middle
        {-2, 2, 0, 2, false},   //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " with " << c.second);
        SwapCircle circle = SwapCircle::For(c.first, c.second);
        EXPECT_EQ(circle.centre, c.centre);
        EXPECT_EQ(circle.radius, c.radius);
        EXPECT_EQ(circle.firstIsUpper, c.firstIsUpper);
        // The upper chest starts where it stands, at the top of the circle.
        const float upperZ = c.firstIsUpper ? c.first : c.second;
        EXPECT_EQ(circle.Upper(0, 0).z, upperZ);
        EXPECT_EQ(circle.Lower(0, 0).z, c.firstIsUpper ? c.second : c.first);
    }
}

// ShuffleChestsRoutine run alone on the rig's chests, frame by frame at 5 degrees a frame.
class ChestSwapTest : public InstantCashTest {
protected:
    void Swap(int first, int second, int speed = 5) {
        manager->StartRoutine(
            manager->ShuffleChestsRoutine(*chests[first], *chests[second], speed));
    }
    Vector3 At(int chest) const { return chests[chest]->transform().localPosition(); }
};

TEST_F(ChestSwapTest, TheChestsAtZeroAndMinusTwoCircleMinusOneAndTrade) {
    Start();
    chests[1]->transform().SetLocalPosition({0.0f, 0.25f, 0.0f});
    Swap(1, 0);
    EXPECT_TRUE(manager->swapRunning());
    for (int frame = 0; frame <= 36; ++frame) {
        SCOPED_TRACE(frame);
        const Vector3 upper = At(1);
        const Vector3 lower = At(0);
        // On the circle of radius 1 around z = -1, opposite each other, each at its own height.
        EXPECT_NEAR(std::hypot(upper.x, upper.z + 1.0f), 1.0f, 1e-6);
        EXPECT_NEAR(upper.x, -lower.x, 1e-6);
        EXPECT_NEAR(upper.z + lower.z, -2.0f, 1e-6);
        EXPECT_EQ(upper.y, 0.25f);
        EXPECT_EQ(lower.y, 0.0f);
        if (frame > 0 && frame < 36) {
            EXPECT_LT(upper.x, 0.0f);
            EXPECT_GT(lower.x, 0.0f);
        }
        if (frame == 18) {
            ExpectNear(upper, {-1.0f, 0.25f, -1.0f}, 1e-6f);
            ExpectNear(lower, {1.0f, 0.0f, -1.0f}, 1e-6f);
        }
        Step();
    }
    // The last step landed on 180 degrees: traded exactly along z.
    EXPECT_EQ(At(1).z, -2.0f);
    EXPECT_EQ(At(0).z, 0.0f);
    EXPECT_NEAR(At(1).x, 0.0f, 1e-6);
    EXPECT_NEAR(At(0).x, 0.0f, 1e-6);
    EXPECT_FALSE(manager->swapRunning());
}

TEST_F(ChestSwapTest, TheOuterChestsPassOnOppositeSidesOfTheMiddle) {
    Start();
    Swap(2, 0, 6);
    Step(15);
    // 90 degrees: the chest from +2 on the negative side, the other on the positive side.
    ExpectNear(At(2), {-2.0f, 0.0f, 0.0f}, 1e-6f);
    ExpectNear(At(0), {2.0f, 0.0f, 0.0f}, 1e-6f);
    EXPECT_EQ(At(1), Vector3::zero);
    Step(15);
    EXPECT_EQ(At(2).z, -2.0f);
    EXPECT_EQ(At(0).z, 2.0f);
    EXPECT_TRUE(manager->swapRunning());
    Step();
    EXPECT_FALSE(manager->swapRunning());
}

TEST_F(ChestSwapTest, EveryPairTradesPlacesAtEachSpeedOfTheTable) {
    Start();
    const int pairs[][2] = {{0, 1}, {1, 0}, {1, 2}, {2, 1}, {0, 2}, {2, 0}};
    for (int speed : {4, 5, 6}) {
        for (const auto& pair : pairs) {
            SCOPED_TRACE(testing::Message() << pair[0] << "-" << pair[1] << " at " << speed);
            const float firstZ = At(pair[0]).z;
            const float secondZ = At(pair[1]).z;
            Swap(pair[0], pair[1], speed);
            Step(180 / speed + 1);
            EXPECT_FALSE(manager->swapRunning());
            EXPECT_EQ(At(pair[0]).z, secondZ);
            EXPECT_EQ(At(pair[1]).z, firstZ);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(At(i).x, 0.0f, 1e-6) << i;
        }
    }
}

}  // namespace
}  // namespace tarnwick
