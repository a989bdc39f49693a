/*
 * Spoils the scene, the swap table or the garages, plays the chest game and checks which stage,
 * payout and warnings follow. The damage is done before Start, so the manager meets it from its
 * first frame; Open, taps and StepUntil then carry it through its stages. The last two tests check
 * how the swap table is filled: x and y name the two chests of a swap, z its speed.
 */
#include <set>
#include <string>
#include <utility>

#include <gmock/gmock.h>

#include "support/InstantCashTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;

// What the game does with a scene or a store it cannot fully use: it carries on as far as it
// soundly can, says so once, and always hands the garage screen back.
using InstantCashBadInputTest = InstantCashTest;

TEST_F(InstantCashBadInputTest, WithoutChestsTheGameGoesStraightBack) {
    manager->_chests.clear();
    Start();
    Open();
    // The second opening has to go back like the first, but may add no second warning.
    Open();
    EXPECT_EQ(manager->stage(), Stage::Hidden);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_FALSE(environment->activeSelf());
    EXPECT_THAT(GameEvents(), ElementsAre("Open Instant Cash", kBack, "Open Instant Cash", kBack));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("the chests are missing"));
}

TEST_F(InstantCashBadInputTest, UnusableSwapEntriesAreSkippedAndSaidOnce) {
    // Every entry names one chest twice, a chest outside the row, or no turn.
    const Vector3 bad[] = {{0, 0, 5}, {0, 3, 5}, {-1, 1, 5}, {1, 2, 0}};
    manager->_randomNumbersInspector.clear();
    // Four entries repeated 25 times give 100, the length the authoring command writes, with not
    // one usable swap among them.
    for (int i = 0; i < 25; ++i) {
        for (const Vector3& entry : bad)
            manager->_randomNumbersInspector.push_back(entry);
    }
    Start();
    Open();
    ASSERT_TRUE(StepUntil(Stage::WaitingForTap));
    EXPECT_FALSE(manager->swapRunning());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(chests[i]->transform().localPosition(), Vector3(0, 0, kChestZ[i]));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("names no two chests of the row; it is skipped"));
    TapChest(ChosenChest());
    ASSERT_TRUE(StepUntil(Stage::AwaitingAnswer));
}

TEST_F(InstantCashBadInputTest, AnEmptySwapTableTakesTapsAsSoonAsTheCoinChestCloses) {
    manager->_randomNumbersInspector.clear();
    Start();
    Open();
    ASSERT_TRUE(StepUntil(Stage::WaitingForTap));
    EXPECT_TRUE(world.log.Contains("the swap table is empty"));
    TapChest(ChosenChest());
    EXPECT_TRUE(StepUntil(Stage::AwaitingAnswer));
}

TEST_F(InstantCashBadInputTest, OpeningDuringAGameChangesNothing) {
    Start();
    Open();
    ASSERT_TRUE(StepUntil(Stage::WaitingForTap));
    // Remembered because a restart would draw again and could move the coins; the second opening
    // must leave both the stage and this choice alone.
    const int chosen = ChosenChest();
    Open();
    EXPECT_EQ(manager->stage(), Stage::WaitingForTap);
    EXPECT_EQ(ChosenChest(), chosen);
    EXPECT_TRUE(world.log.Contains("while a game is under way is ignored"));
}

// Services the game leans on may be missing from a scene: each is said once.
TEST_F(InstantCashBadInputTest, MissingServicesAreSaidOnceAndTheGameStillPays) {
    runtime.scene().Destroy(*runtime.scene().Find("AudioManager"));
    runtime.scene().Destroy(*runtime.scene().Find("AdManager"));
    runtime.scene().Destroy(*runtime.scene().Find("DateTimeManager"));
    Start();
    PlayAndTap(true);
    ASSERT_TRUE(StepUntil(Stage::AwaitingAnswer));
    const float prize = manager->lastPrize();
    // Yes asks for the doubled prize, but with no ads service there is no video to wait for, so
    // the single prize is paid.
    TapYes();
    ASSERT_TRUE(StepUntil(Stage::Hidden));
    EXPECT_EQ(player.PlayerBalance(), 1000.0f + prize);
    EXPECT_TRUE(world.log.Contains("no audio manager"));
    EXPECT_TRUE(world.log.Contains("no ads service; the X2 offer pays the single prize"));
    EXPECT_TRUE(world.log.Contains("no timer store"));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 3);
    EXPECT_FALSE(world.settings.HasKey(SaveManager::INSTANT_CASH_TIMER));
    EXPECT_THAT(GameEvents(), ElementsAre("Open Instant Cash", kBack));
}

TEST_F(InstantCashBadInputTest, WithNoUnlockedGarageThePrizeIsNothing) {
    // Locking this one garage leaves none unlocked, so there is no price to draw a prize from; the
    // win still runs its full course with a prize of 0.
    player.GaragesList()[0]->SetLocked(true);
    Start();
    PlayAndTap(true);
    ASSERT_TRUE(StepUntil(Stage::AwaitingAnswer));
    EXPECT_EQ(manager->lastPrize(), 0.0f);
    EXPECT_EQ(amount->text, "0");
    EXPECT_TRUE(world.log.Contains("no unlocked garage gives the prize a price"));
    TapNo();
    ASSERT_TRUE(StepUntil(Stage::Hidden));
    EXPECT_EQ(player.PlayerBalance(), 1000.0f);
}

TEST(InstantCashSwapTable, TheGeneratedTableFollowsTheRule) {
    Random random(11);
    // The fixed seed repeats the same 1000 draws on each run, enough for all six ordered pairs and
    // all three speeds to turn up.
    std::vector<Vector3> table = InstantCashManager::RandomAnimations(random, 3, 1000);
    ASSERT_EQ(table.size(), 1000u);
    std::set<std::pair<int, int>> pairs;
    std::set<int> speeds;
    for (const Vector3& entry : table) {
        ASSERT_EQ(entry.x, static_cast<int>(entry.x));
        ASSERT_EQ(entry.y, static_cast<int>(entry.y));
        ASSERT_EQ(entry.z, static_cast<int>(entry.z));
        EXPECT_NE(entry.x, entry.y);
        pairs.insert({static_cast<int>(entry.x), static_cast<int>(entry.y)});
        speeds.insert(static_cast<int>(entry.z));
    }
    EXPECT_EQ(pairs,
              (std::set<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}}));
    EXPECT_EQ(speeds, (std::set<int>{4, 5, 6}));
    // One chest has no partner to change places with, so the table stays empty whatever length is
    // asked for.
    EXPECT_TRUE(InstantCashManager::RandomAnimations(random, 1, 10).empty());
}

TEST_F(InstantCashBadInputTest, TheAuthoringCommandWritesAHundredEntriesFromTheGamesDraws) {
    Start();
    // Emptied first, so that the 100 entries counted below all come from the command.
    manager->_randomNumbersInspector.clear();
    manager->GenerateRandomAnimations();
    EXPECT_EQ(manager->_randomNumbersInspector.size(), 100u);
    EXPECT_EQ(manager->Problem(), "");
}

}  // namespace
}  // namespace tarnwick
