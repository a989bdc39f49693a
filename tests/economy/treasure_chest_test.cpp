#include <gmock/gmock.h>

#include "economy/TreasureChest.h"
#include "platform/scene/GameObject.h"
#include "support/ExpectNear.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

// A chest at z = 2 with its lid ajar and its coins showing as authored, a lid that turns 90
// degrees a second (1.5 degrees a frame).
class TreasureChestTest : public SceneTest {
protected:
    TreasureChestTest() {
        chest.transform().SetLocalPosition({0.0f, 0.0f, 2.0f});
        lid.transform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
        treasure._lid = &lid;
        treasure._money = &money;
        treasure._speed = 90.0f;
    }

    // Frames until the move answers true, the first call included; -1 past the limit.
    template <class Move>
    int FramesUntil(Move move, int limit = 500) {
        for (int frame = 1; frame <= limit; ++frame) {
            if (move()) return frame;
            Step();
        }
        return -1;
    }

    Vector3 LidAngles() const { return lid.transform().localEulerAngles(); }

    GameObject& chest = Create("Chest");
    GameObject& lid = Create("Lid", &chest.transform());
    GameObject& money = Create("Money", &chest.transform());
    TreasureChest& treasure = chest.AddComponent<TreasureChest>();
};

TEST_F(TreasureChestTest, BeforeItsFirstFrameTheLidClosesAndTheCoinsHide) {
    Load();
    EXPECT_TRUE(money.activeSelf());
    Step();
    EXPECT_EQ(LidAngles(), Vector3::zero);
    EXPECT_FALSE(money.activeSelf());
    EXPECT_EQ(treasure._finalRotation, Vector3(90, 0, 0));
    EXPECT_EQ(treasure._initialPosition, Vector3(0, 0, 2));
}

TEST_F(TreasureChestTest, TheCoinChestOpensOnItsCoinsAndHidesThemOnceClosed) {
    Load();
    Step();
    treasure.chosen = true;
    EXPECT_FALSE(treasure.OpenChest());
    EXPECT_TRUE(money.activeSelf());
    ExpectNear(LidAngles(), {1.5f, 0, 0}, 1e-5f);
    // Open after 60 frames of 1.5 degrees, the first move included.
    EXPECT_EQ(FramesUntil([&] { return treasure.OpenChest(); }), 59);
    EXPECT_EQ(LidAngles(), Vector3(90, 0, 0));

    EXPECT_FALSE(treasure.CloseChest());
    EXPECT_TRUE(money.activeSelf());
    EXPECT_EQ(FramesUntil([&] { return treasure.CloseChest(); }), 59);
    EXPECT_EQ(LidAngles(), Vector3::zero);
    EXPECT_FALSE(money.activeSelf());
}

TEST_F(TreasureChestTest, AnEmptyChestOpensOnNothing) {
    Load();
    Step();
    EXPECT_EQ(FramesUntil([&] { return treasure.OpenChest(); }), 60);
    EXPECT_FALSE(money.activeSelf());
}

TEST_F(TreasureChestTest, ResetPutsTheChestBackWhereItWasAuthored) {
    Load();
    Step();
    chest.transform().SetLocalPosition({0.3f, 0.0f, -2.0f});
    treasure.ResetLocalPosition();
    EXPECT_EQ(chest.transform().localPosition(), Vector3(0, 0, 2));
}

// A game may open a chest in the frame it is shown, before its first frame.
TEST_F(TreasureChestTest, OpenedBeforeItsFirstFrameItStartsFromTheClosedLid) {
    chest.SetActive(false);
    Load();
    Step();
    chest.SetActive(true);
    treasure.chosen = true;
    treasure.OpenChest();
    // Its first frame keeps what the game did.
    Step();
    ExpectNear(LidAngles(), {1.5f, 0, 0}, 1e-5f);
    EXPECT_TRUE(money.activeSelf());
}

TEST_F(TreasureChestTest, WithoutALidItOpensAndClosesAtOnceAndSaysSoOnce) {
    treasure._lid = nullptr;
    Load();
    Step();
    treasure.chosen = true;
    EXPECT_TRUE(treasure.OpenChest());
    EXPECT_TRUE(money.activeSelf());
    EXPECT_TRUE(treasure.CloseChest());
    EXPECT_FALSE(money.activeSelf());
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("'Chest' has no lid"));
}

}  // namespace
}  // namespace tarnwick
