/*
 * Checks the day's wait between games: an opening within 24 hours of the saved moment shows the
 * waiting panel, whose countdown follows the clock while its growth and its stay are counted in
 * frames. The wait ends either in the garage, once the stay is over, or in a game, as soon as the
 * countdown reaches zero. The tests place the saved moment with PlayedSecondsAgo, write it raw or
 * play a game to its end, then move clock and frames separately.
 */
#include <string>

#include <gmock/gmock.h>

#include "platform/math/Stepping.h"
#include "support/InstantCashTest.h"

namespace tarnwick {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr double kDay = 24 * 3600;

// "Open Instant Cash" held back for 24 hours after a game, on the manual clock.
class InstantCashWaitingTest : public InstantCashTest {
protected:
    float PanelScale() const { return waitingPanel->transform().localScale().x; }
    // Frames until the stage changes from Waiting.
    int FramesWaiting() {
        int frames = 0;
        // The limit keeps a panel that never closes from hanging the test; a result of 2000 means
        // the stage never changed.
        while (manager->stage() == Stage::Waiting && frames < 2000) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(InstantCashWaitingTest, WithNoSavedGameTheGameOpensAtOnce) {
    Start();
    Open();
    EXPECT_EQ(manager->stage(), Stage::Rising);
    EXPECT_FALSE(waitingPanel->activeSelf());
}

TEST_F(InstantCashWaitingTest, WithinADayThePanelCountsDownGrowsStaysAndGoesBack) {
    Start();
    PlayedSecondsAgo(3600);
    // Kept to show that looking at the panel does not save a new moment, which would begin the
    // wait anew.
    const std::string saved = world.settings.GetString(SaveManager::INSTANT_CASH_TIMER, "");
    Open();
    EXPECT_EQ(manager->stage(), Stage::Waiting);
    EXPECT_TRUE(waitingPanel->activeSelf());
    EXPECT_FALSE(environment->activeSelf());
    EXPECT_TRUE(car->activeSelf());
    EXPECT_EQ(countdown->text, "23:00:00");
    // 1.3 of its size a second: the open's frame grew it once.
    EXPECT_FLOAT_EQ(PanelScale(), 1.3f / 60.0f);
    // 23:00:00 less 1.25 s leaves 22:59:58.75, which the countdown rounds up to 22:59:59.
    world.clock.AdvanceSeconds(1.25);
    Step();
    EXPECT_EQ(countdown->text, "22:59:59");
    // Each frame adds 1.3 / 60: 46 frames, with the opening one, give 0.997; the 47th would give
    // 1.018 and is held at 1.
    Step(44);
    EXPECT_LT(PanelScale(), 1.0f);
    Step();
    EXPECT_EQ(PanelScale(), 1.0f);
    // Five seconds at full size, then back to the garage.
    EXPECT_EQ(FramesWaiting(), 300);
    EXPECT_EQ(manager->stage(), Stage::Hidden);
    EXPECT_FALSE(waitingPanel->activeSelf());
    EXPECT_THAT(GameEvents(), ElementsAre("Open Instant Cash", kBack));
    EXPECT_TRUE(Approximately(manager->transform().localPosition(), {0.0f, -6.0f, 0.0f}));
    EXPECT_THAT(Sounds(), IsEmpty());
    EXPECT_EQ(world.settings.GetString(SaveManager::INSTANT_CASH_TIMER, ""), saved);
}

TEST_F(InstantCashWaitingTest, ACountdownThatRunsOutWhileThePanelGrowsStartsTheGame) {
    Start();
    PlayedSecondsAgo(kDay - 2);
    Open();
    EXPECT_EQ(countdown->text, "00:00:02");
    Step(10);
    // Half a second is left, still shown as 1 and still waiting; the next half brings exactly zero
    // and the game starts.
    world.clock.AdvanceSeconds(1.5);
    Step();
    EXPECT_EQ(countdown->text, "00:00:01");
    EXPECT_EQ(manager->stage(), Stage::Waiting);
    EXPECT_LT(PanelScale(), 1.0f);
    world.clock.AdvanceSeconds(0.5);
    Step();
    EXPECT_EQ(manager->stage(), Stage::Rising);
    EXPECT_FALSE(waitingPanel->activeSelf());
    EXPECT_TRUE(environment->activeSelf());
    EXPECT_FALSE(car->activeSelf());
    EXPECT_THAT(GameEvents(), Not(Contains(kBack)));
}

TEST_F(InstantCashWaitingTest, ACountdownThatRunsOutDuringTheStayStartsTheGame) {
    Start();
    PlayedSecondsAgo(kDay - 3);
    Open();
    // The panel is full after 47 frames, so this stands 54 frames into the 300 of the stay.
    Step(100);
    EXPECT_EQ(PanelScale(), 1.0f);
    world.clock.AdvanceSeconds(3);
    Step();
    EXPECT_EQ(manager->stage(), Stage::Rising);
    EXPECT_THAT(GameEvents(), Not(Contains(kBack)));
}

TEST_F(InstantCashWaitingTest, TheEndOfAGameHoldsTheNextForADay) {
    Start();
    PlayAndTap(false);
    ASSERT_TRUE(StepUntil(Stage::Hidden));
    world.clock.AdvanceSeconds(kDay - 1);
    Open();
    EXPECT_EQ(manager->stage(), Stage::Waiting);
    EXPECT_EQ(countdown->text, "00:00:01");
    // Lets the panel go away first, since an opening while it shows is ignored. The second added
    // after it completes exactly 24 hours, which is enough to play.
    FramesWaiting();
    world.clock.AdvanceSeconds(1);
    Open();
    EXPECT_EQ(manager->stage(), Stage::Rising);
}

TEST_F(InstantCashWaitingTest, OpeningAgainWhileThePanelShowsIsIgnored) {
    Start();
    PlayedSecondsAgo(60);
    Open();
    Open();
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("while a game is under way is ignored"));
    FramesWaiting();
    EXPECT_THAT(GameEvents(), ElementsAre("Open Instant Cash", "Open Instant Cash", kBack));
}

// Saved values that hold no usable moment let the game start; one saved in the future too, with
// a line saying so, and the next game saves a moment that holds.
class BadInstantCashTimer : public InstantCashWaitingTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(BadInstantCashTimer, LetsTheGameStart) {
    const std::string stored = GetParam();
    Start();
    // The word "future" is not stored as text; it stands for a moment one hour ahead of the clock.
    if (stored == "future") {
        PlayedSecondsAgo(-3600);
    } else {
        world.settings.SetString(SaveManager::INSTANT_CASH_TIMER, stored);
    }
    Open();
    EXPECT_EQ(manager->stage(), Stage::Rising);
    EXPECT_FALSE(waitingPanel->activeSelf());
    EXPECT_EQ(world.log.Contains("lies in the future"), stored == "future");
    // PlayAndTap opens the game itself; here that second opening finds one under way and is
    // ignored, and the tap goes to the game already running.
    PlayAndTap(false);
    ASSERT_TRUE(StepUntil(Stage::Hidden));
    EXPECT_EQ(SavedMoment(), world.clock.LocalNowTicks());
}

// The twenty nines do not fit int64_t. 9223372036854775807 does, as its largest value, but adding
// the wait to it would overflow; it counts as unusable, not as a moment in the future.
INSTANTIATE_TEST_SUITE_P(Values, BadInstantCashTimer,
                         ::testing::Values("", "garbage", "12abc", " -1", "99999999999999999999",
                                           "9223372036854775807", "future"));

TEST(InstantCashCountdown, HoursMinutesAndSecondsOfTwoDigitsRoundedUp) {
    struct Case {
        int64_t ticks;
        const char* text;
    };
    constexpr int64_t kSecond = kTicksPerSecond;
    // One tick over a second already shows the next second, and 59.5 s carries into the minutes as
    // 00:01:00. Negative times stop at zero, and a full day reads 24 hours rather than wrapping to
    // 00.
    const Case cases[] = {
        {0, "00:00:00"},
        {-5 * kSecond, "00:00:00"},
        {1, "00:00:01"},
        {kSecond, "00:00:01"},
        {kSecond + 1, "00:00:02"},
        {59 * kSecond + kSecond / 2, "00:01:00"},
        {3661 * kSecond, "01:01:01"},
        {(23 * 3600 + 59 * 60 + 59) * kSecond, "23:59:59"},
        {InstantCashManager::kWaitTicks, "24:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InstantCashManager::CountdownText(c.ticks), c.text) << c.ticks;
}

}  // namespace
}  // namespace tarnwick
