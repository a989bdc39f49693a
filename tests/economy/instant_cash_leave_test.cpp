#include <gmock/gmock.h>

#include "platform/math/Stepping.h"
#include "support/InstantCashTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;

// The back key in the treasure room: InstantCashManager::Leave at each stage of the game.
class InstantCashLeaveTest : public InstantCashTest,
                             public ::testing::WithParamInterface<InstantCashManager::Stage> {};

// Before a chest is tapped the game is left at once: nothing was won, so nothing is paid, and
// the day's game is not spent. The next game plays whole.
TEST_P(InstantCashLeaveTest, BeforeAChestIsTappedTheRoomIsLeftAtOnceAndNothingIsSpent) {
    Start();
    Open();
    ASSERT_TRUE(StepUntil(GetParam()));
    EXPECT_TRUE(manager->Leave());
    EXPECT_EQ(manager->stage(), Stage::Hidden);
    EXPECT_THAT(GameEvents(), ElementsAre("Open Instant Cash", kBack));
    EXPECT_FALSE(environment->activeSelf());
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_TRUE(car->activeSelf());
    EXPECT_EQ(player.PlayerBalance(), 1000.0f);
    EXPECT_FALSE(world.settings.HasKey(SaveManager::INSTANT_CASH_TIMER));
    EXPECT_EQ(ChosenChest(), -1);
    EXPECT_TRUE(Approximately(manager->transform().localPosition(), {0.0f, -6.0f, 0.0f}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(chests[i]->transform().localPosition(), Vector3(0.0f, 0.0f, kChestZ[i]));
        EXPECT_EQ(chests[i]->_lid->transform().localEulerAngles(), Vector3::zero);
        EXPECT_FALSE(chests[i]->_money->activeSelf());
    }
    // Nothing of the left game moves on.
    Step(600);
    EXPECT_EQ(manager->stage(), Stage::Hidden);
    EXPECT_THAT(GameEvents(), ElementsAre("Open Instant Cash", kBack));

    PlayAndTap(true);
    ASSERT_TRUE(StepUntil(Stage::AwaitingAnswer));
    const float prize = manager->lastPrize();
    TapNo();
    ASSERT_TRUE(StepUntil(Stage::Hidden));
    EXPECT_EQ(player.PlayerBalance(), 1000.0f + prize);
    EXPECT_TRUE(world.settings.HasKey(SaveManager::INSTANT_CASH_TIMER));
}

INSTANTIATE_TEST_SUITE_P(Stages, InstantCashLeaveTest,
                         ::testing::Values(InstantCashManager::Stage::Rising,
                                           InstantCashManager::Stage::ShowingCoinChest,
                                           InstantCashManager::Stage::Shuffling,
                                           InstantCashManager::Stage::WaitingForTap));

using InstantCashLeaveLateTest = InstantCashTest;

// From the tap on, the result plays out as it would: a win is paid once, on the win panel's
// answer, and the room goes back by itself.
TEST_F(InstantCashLeaveLateTest, FromTheTapOnTheKeyChangesNothingAndAWinIsPaidOnce) {
    Start();
    PlayAndTap(true);
    for (Stage stage : {Stage::Revealing, Stage::AwaitingAnswer}) {
        ASSERT_TRUE(StepUntil(stage));
        EXPECT_TRUE(manager->Leave());
        EXPECT_EQ(manager->stage(), stage);
    }
    const float prize = manager->lastPrize();
    TapNo();
    for (Stage stage : {Stage::Closing, Stage::Returning}) {
        ASSERT_TRUE(StepUntil(stage));
        EXPECT_TRUE(manager->Leave());
    }
    ASSERT_TRUE(StepUntil(Stage::Hidden));
    EXPECT_EQ(player.PlayerBalance(), 1000.0f + prize);
    EXPECT_THAT(GameEvents(), ElementsAre("Open Instant Cash", kBack));
    EXPECT_FALSE(manager->Leave());
}

TEST_F(InstantCashLeaveLateTest, TheWaitingPanelClosesAtOnce) {
    Start();
    PlayedSecondsAgo(3600);
    Open();
    ASSERT_EQ(manager->stage(), Stage::Waiting);
    EXPECT_TRUE(manager->Leave());
    EXPECT_EQ(manager->stage(), Stage::Hidden);
    EXPECT_FALSE(waitingPanel->activeSelf());
    Step(600);
    EXPECT_THAT(GameEvents(), ElementsAre("Open Instant Cash", kBack));
}

}  // namespace
}  // namespace tarnwick
