/*
 * Plays the chest game frame by frame, at 60 frames a second, from opening to the return to the
 * garage. A tap on the coin chest leads through the win panel to a payout, a tap on another
 * straight to closing; the tests pin frame counts, sounds, events, balance and saved moment along
 * both roads. The later tests put the scripted ads service behind the panel's Yes, where the
 * outcome of the video decides between the single and the doubled prize. The clock stands still
 * while frames are stepped, so a test moves it a day on before playing again.
 */
#include <cmath>
#include <string>

#include <gmock/gmock.h>

#include "economy/FormatFloatToString.h"
#include "platform/math/Stepping.h"
#include "support/InstantCashTest.h"

namespace tarnwick {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::Ge;
using ::testing::IsEmpty;
using ::testing::Le;

using InstantCashManagerTest = InstantCashTest;

TEST_F(InstantCashManagerTest, AWinDeclinedPaysThePrizeAndEverythingGoesBack) {
    Start();
    world.clock.AdvanceSeconds(90);
    const int64_t now = world.clock.LocalNowTicks();
    PlayAndTap(true);
    ASSERT_TRUE(StepUntil(Stage::AwaitingAnswer));
    EXPECT_TRUE(winPanel->activeSelf());
    const float prize = manager->lastPrize();
    EXPECT_EQ(amount->text, std::to_string(static_cast<int>(prize)));
    // The prize is drawn and shown by now, but the balance must wait for the player's answer,
    // since Yes may still double it.
    EXPECT_EQ(player.PlayerBalance(), 1000.0f);

    TapNo();
    ASSERT_TRUE(StepUntil(Stage::Hidden));
    EXPECT_EQ(player.PlayerBalance(), 1000.0f + prize);
    EXPECT_EQ(world.settings.GetFloat(SaveManager::PLAYER_BALANCE, 0), 1000.0f + prize);
    EXPECT_EQ(balance->text, FormatFloatToString::FormatNumber(1000.0f + prize, false));
    EXPECT_THAT(Sounds(), ElementsAre("Right Chest", "Taking Coins"));
    EXPECT_THAT(GameEvents(), ElementsAre("Open Instant Cash", kBack));
    EXPECT_EQ(SavedMoment(), now);
    EXPECT_FALSE(winPanel->activeSelf());
    EXPECT_FALSE(environment->activeSelf());
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_TRUE(car->activeSelf());
    EXPECT_EQ(ChosenChest(), -1);
    EXPECT_FALSE(manager->_currentChest);
    EXPECT_TRUE(Approximately(manager->transform().localPosition(), {0.0f, -6.0f, 0.0f}));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 0);
}

TEST_F(InstantCashManagerTest, TheRigRisesAndTurnsInTheSyncedNumberOfFrames) {
    Start();
    Open();
    EXPECT_FALSE(car->activeSelf());
    EXPECT_TRUE(environment->activeSelf());
    EXPECT_TRUE(canvas->activeSelf());
    // The open and the frame after it made the first two moves.
    int frames = 2;
    // The limit of 100 ends the loop if the rig never arrives, so the test fails on the count
    // instead of hanging.
    while (manager->stage() == Stage::Rising && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, kSyncSteps);
    Transform& rig = manager->transform();
    EXPECT_TRUE(Approximately(rig.localPosition(), {0.0f, -1.53f, 0.0f}));
    EXPECT_TRUE(Approximately(rig.localEulerAngles(), {0.0f, 270.0f, 0.0f}));
}

TEST_F(InstantCashManagerTest, TheCoinChestShowsItsCoinsUnderTheGlowThenCloses) {
    Start();
    Open();
    ASSERT_TRUE(StepUntil(Stage::ShowingCoinChest));
    const int chosen = ChosenChest();
    ASSERT_GE(chosen, 0);
    TreasureChest& coins = *chests[chosen];
    EXPECT_EQ(manager->_currentChest.Get(), &coins);
    EXPECT_EQ(glow->transform().parent(), &coins.transform());
    EXPECT_NEAR(glow->transform().position().x, coins.transform().position().x, 1e-5);
    EXPECT_TRUE(coins._money->activeSelf());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(chests[i]->_money->activeSelf(), i == chosen) << i;

    // Open at 180 degrees a second: the lid stands at 90 degrees within half a second.
    Step(30);
    EXPECT_EQ(coins._lid->transform().localEulerAngles(), Vector3(90, 0, 0));
    EXPECT_TRUE(glow->isPlaying());
    // The 2.5 s show, then as long again to close.
    Step(150);
    // 30 + 150 frames make three seconds, and the stage must still hold; the shuffle may start
    // only with the lid shut and the coins hidden, which the checks below confirm.
    EXPECT_EQ(manager->stage(), Stage::ShowingCoinChest);
    ASSERT_TRUE(StepUntil(Stage::Shuffling, 40));
    EXPECT_EQ(coins._lid->transform().localEulerAngles(), Vector3::zero);
    EXPECT_FALSE(coins._money->activeSelf());
}

TEST_F(InstantCashManagerTest, AWrongChestPlaysItsSoundLateAndPaysNothing) {
    Start();
    PlayAndTap(false);
    // PlayAndTap(false) picks a wrong chest by itself, so its index is read back from
    // _currentChest; whatever is not the first or second chest counts as the third.
    const int tapped = manager->_currentChest.Get() == chests[0]   ? 0
                       : manager->_currentChest.Get() == chests[1] ? 1
                                                                   : 2;
    EXPECT_NE(tapped, ChosenChest());
    // Half a second of silence, then the sound.
    Step(28);
    EXPECT_THAT(Sounds(), IsEmpty());
    // Frame 30 completes the half second at 60 frames a second, so the sound has to fall after the
    // 28th frame and by the 30th.
    Step(2);
    EXPECT_THAT(Sounds(), ElementsAre("Wrong Chest"));
    // The lid opens on no coins.
    Step(30);
    EXPECT_EQ(manager->stage(), Stage::Revealing);
    EXPECT_EQ(chests[tapped]->_lid->transform().localEulerAngles(), Vector3(90, 0, 0));
    EXPECT_FALSE(chests[tapped]->_money->activeSelf());
    ASSERT_TRUE(StepUntil(Stage::Closing));
    EXPECT_FALSE(winPanel->activeSelf());
    ASSERT_TRUE(StepUntil(Stage::Hidden));
    EXPECT_EQ(player.PlayerBalance(), 1000.0f);
    EXPECT_EQ(cash->particleCount(), 0u);
    EXPECT_THAT(GameEvents(), ElementsAre("Open Instant Cash", kBack));
    // A lost game also uses up the day: its end is saved although nothing was paid.
    EXPECT_GT(SavedMoment(), 0);
}

TEST_F(InstantCashManagerTest, TapsBeforeTheLastSwapStartsDoNothing) {
    Start();
    Open();
    ASSERT_TRUE(StepUntil(Stage::Shuffling));
    for (int i = 0; i < 3; ++i) {
        TapChest(i);
        EXPECT_EQ(manager->stage(), Stage::Shuffling);
        EXPECT_FALSE(manager->_takeInput);
    }
}

TEST_F(InstantCashManagerTest, ATapDuringTheLastSwapStartsTheRevealAtOnce) {
    Start();
    Open();
    ASSERT_TRUE(StepUntil(Stage::WaitingForTap));
    // The last swap has just set off.
    ASSERT_TRUE(manager->swapRunning());
    const int chosen = ChosenChest();
    world.input.Press(OnScreen(chosen));
    Step();
    EXPECT_EQ(manager->stage(), Stage::Revealing);
    EXPECT_EQ(manager->_currentChest.Get(), chests[chosen]);
    EXPECT_FALSE(manager->_takeInput);
    EXPECT_THAT(Sounds(), ElementsAre("Right Chest"));
    // The swap goes on to its end.
    EXPECT_TRUE(manager->swapRunning());
    Step(40);
    EXPECT_FALSE(manager->swapRunning());
}

TEST_F(InstantCashManagerTest, AfterEveryGameTheChestsStandWhereTheyWereAuthored) {
    Start();
    for (int game = 0; game < 3; ++game) {
        SCOPED_TRACE(game);
        // Games 0 and 2 are won and game 1 is lost, so both roads back are covered: a win waits
        // for an answer, a loss closes by itself.
        PlayAndTap(game != 1);
        if (game != 1) {
            ASSERT_TRUE(StepUntil(Stage::AwaitingAnswer));
            TapNo();
        }
        ASSERT_TRUE(StepUntil(Stage::Hidden));
        // Swaps move the chests themselves; without a reset each game would start from the mix the
        // last one left.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(chests[i]->transform().localPosition(), Vector3(0, 0, kChestZ[i])) << i;
        // Each game saves its end; the next may be played a day later.
        world.clock.AdvanceSeconds(24 * 3600);
    }
}

// Every swap of speed 6 lasts 31 frames (0 to 180 degrees) and the next sets off in the frame
// the last one ends, so the time from the closed coin chest to the open input counts the swaps.
TEST_F(InstantCashManagerTest, TheShuffleTakesFiveToNineSwapsOneAfterTheOther) {
    for (Vector3& entry : manager->_randomNumbersInspector)
        entry.z = 6.0f;
    Start();
    for (int game = 0; game < 4; ++game) {
        SCOPED_TRACE(game);
        Open();
        ASSERT_TRUE(StepUntil(Stage::Shuffling));
        int frames = 0;
        while (manager->stage() == Stage::Shuffling && frames < 1000) {
            // The frame that enters the stage has no swap running yet; the first sets off one
            // frame later, hence frames > 0.
            EXPECT_EQ(manager->swapRunning(), frames > 0);
            Step();
            ++frames;
        }
        // One frame starts the first swap and the input opens as the last one starts, so n swaps
        // take 1 + 31 * (n - 1) frames: 125 for five, 249 for nine. The last swap's own frames are
        // not in the count, which is why 1 is added back below.
        EXPECT_EQ((frames - 1) % 31, 0) << frames;
        EXPECT_THAT((frames - 1) / 31 + 1, AllOf(Ge(5), Le(9)));
        TapChest((ChosenChest() + 1) % 3);
        ASSERT_TRUE(StepUntil(Stage::Hidden));
        world.clock.AdvanceSeconds(24 * 3600);
    }
}

// The prize is the floor of a draw between a fifth and a half of the base; doubled after the
// video.
TEST(InstantCashPrize, APriceOf300GivesSixtyToOneHundredFifty) {
    // A price of 300 gives draws from 60 to 150, about 90 whole values, so 2000 even draws hit
    // each some 22 times and reach both ends. The floor turns 149.9 into 149; a prize of 150 would
    // need a draw of exactly 150.
    Random random(3);
    float least = 1e9f, most = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        float prize = std::floor(random.Range(300.0f * 0.2f, 300.0f * 0.5f));
        least = std::min(least, prize);
        most = std::max(most, prize);
    }
    EXPECT_EQ(least, 60.0f);
    EXPECT_EQ(most, 149.0f);
}

TEST(InstantCashParticles, TwoPercentOfTheAmountWithinThirtyToSixtyFive) {
    struct Case {
        float amount;
        int particles;
    };
    // Two percent of 100 is 2, raised to 30; of 5000 it is 100, cut to 65; of 2099 it is 41.98,
    // truncated to 41. For 1e30 the share fits no int, so the limit has to be applied before the
    // conversion.
    const Case cases[] = {{100, 30}, {5000, 65}, {2000, 40}, {2099, 41}, {0, 30}, {1e30f, 65}};
    for (const Case& c : cases)
        EXPECT_EQ(InstantCashManager::CashParticles(c.amount), c.particles) << c.amount;
}

TEST_F(InstantCashManagerTest, ThePrizeScalesWithTheLastUnlockedGarage) {
    player.GaragesList()[1]->SetLocked(false);
    Start();
    PlayAndTap(true);
    ASSERT_TRUE(StepUntil(Stage::AwaitingAnswer));
    EXPECT_THAT(manager->lastPrize(), AllOf(Ge(200.0f), Le(500.0f)));
    EXPECT_EQ(manager->lastPrize(), std::floor(manager->lastPrize()));
}

TEST_F(InstantCashManagerTest, TheBalanceTextFollowsTheStore) {
    Start();
    EXPECT_EQ(balance->text, "1K");
    // No frame is stepped before the next check, so the text has to change within the call itself.
    player.AddBalance(500);
    EXPECT_EQ(balance->text, "1.5K");
}

// The X2 road on the scripted ads service, from the treasure-room video that opened the game.
class InstantCashX2Test : public InstantCashTest {
protected:
    // The treasure-room video played, its close asked for the X2 video; the game stands at the
    // win panel.
    void WinAfterTheTreasureRoomVideo(bool x2Loads) {
        Start();
        // The service's answers reach the game on its next frame, so each one scripted in this
        // helper is followed by a Step.
        world.ads.CompleteLoad();
        Step();
        AdManager::Instance()->ShowRewardedAd(WhichRewardedAd::TreasureRoom);
        Step();
        world.ads.FinishVideo(true);
        Step();
        ASSERT_EQ(world.ads.lastLoad(), "unit-x2");
        // Left unloaded, the X2 request stays pending, and a test can fail it after the player has
        // said Yes.
        if (x2Loads) {
            world.ads.CompleteLoad();
            Step();
        }
        PlayAndTap(true);
        ASSERT_TRUE(StepUntil(Stage::AwaitingAnswer));
        prize = manager->lastPrize();
        recorder.events.clear();
    }

    std::vector<std::string> AdEvents() const {
        std::vector<std::string> names;
        for (const std::string& event : recorder.events) {
            if (event == "Got X2" || event == "X2 Ad Ended" || event == kBack)
                names.push_back(event);
        }
        return names;
    }

    // The helper's ASSERT macros need a function returning void, so the prize is handed over
    // through this member.
    float prize = 0.0f;
};

TEST_F(InstantCashX2Test, AWatchedVideoDoublesThePrize) {
    WinAfterTheTreasureRoomVideo(true);
    TapYes();
    EXPECT_EQ(world.ads.playingUnit(), "unit-x2");
    // The service opens the video on its next poll.
    Step();
    EXPECT_EQ(runtime.time().timeScale(), 0.0f);
    // The game holds while the video plays.
    Step(100);
    EXPECT_EQ(manager->stage(), Stage::AwaitingAnswer);
    EXPECT_EQ(player.PlayerBalance(), 1000.0f);

    world.ads.FinishVideo(true);
    Step();
    // The two flags carry the result across the short wait and are cleared by the time the payout
    // is in, so they cannot leak into the next game.
    EXPECT_TRUE(manager->getX2);
    EXPECT_TRUE(manager->confirmedTreasureWin);
    // Paid 0.2 s later.
    Step(11);
    EXPECT_EQ(player.PlayerBalance(), 1000.0f);
    Step(2);
    EXPECT_EQ(player.PlayerBalance(), 1000.0f + 2 * prize);
    EXPECT_FALSE(manager->getX2);
    EXPECT_FALSE(manager->confirmedTreasureWin);
    EXPECT_FALSE(winPanel->activeSelf());
    EXPECT_EQ(cash->particleCount(),
              static_cast<std::size_t>(InstantCashManager::CashParticles(2 * prize)));
    ASSERT_TRUE(StepUntil(Stage::Hidden));
    EXPECT_THAT(AdEvents(), ElementsAre("Got X2", "X2 Ad Ended", kBack));
}

// The panel stays up for 0.2 s once the video is over: taps on it then change nothing.
TEST_F(InstantCashX2Test, TapsOnThePanelAfterTheVideoKeepTheDoubledPrize) {
    WinAfterTheTreasureRoomVideo(true);
    TapYes();
    world.ads.FinishVideo(true);
    Step();
    // Counted before the taps: Yes must not start a second video, and No must not fall back to the
    // single prize.
    const int videos = world.ads.showCount;
    TapNo();
    TapYes();
    ASSERT_TRUE(StepUntil(Stage::Closing));
    EXPECT_EQ(player.PlayerBalance(), 1000.0f + 2 * prize);
    EXPECT_EQ(world.ads.showCount, videos);
    EXPECT_THAT(AdEvents(), ElementsAre("Got X2", "X2 Ad Ended"));
}

TEST_F(InstantCashX2Test, AVideoClosedBeforeItsRewardPaysTheSinglePrize) {
    WinAfterTheTreasureRoomVideo(true);
    TapYes();
    world.ads.FinishVideo(false);
    Step();
    EXPECT_FALSE(manager->getX2);
    ASSERT_TRUE(StepUntil(Stage::Closing));
    EXPECT_EQ(player.PlayerBalance(), 1000.0f + prize);
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
    EXPECT_THAT(AdEvents(), ElementsAre("X2 Ad Ended"));
}

TEST_F(InstantCashX2Test, AVideoFailingToLoadPaysTheSinglePrize) {
    WinAfterTheTreasureRoomVideo(false);
    TapYes();
    EXPECT_FALSE(world.ads.IsPlaying());
    // A failed load ends the offer much like a video closed early, so the player is not left
    // waiting at the panel.
    world.ads.FailLoad("No fill");
    Step();
    ASSERT_TRUE(StepUntil(Stage::Closing));
    EXPECT_EQ(player.PlayerBalance(), 1000.0f + prize);
    EXPECT_THAT(AdEvents(), ElementsAre("X2 Ad Ended"));
}

TEST_F(InstantCashX2Test, VideoEventsBeforeThePlayerAsksDecideNothing) {
    WinAfterTheTreasureRoomVideo(true);
    EventManager::TriggerEvent(EventNames::GotX2);
    EventManager::TriggerEvent(EventNames::X2AdEnded);
    // 60 frames are five times the 0.2 s payout delay, so a payout set off by these events would
    // have shown by now.
    Step(60);
    EXPECT_EQ(manager->stage(), Stage::AwaitingAnswer);
    EXPECT_FALSE(manager->getX2);
    TapNo();
    ASSERT_TRUE(StepUntil(Stage::Closing));
    EXPECT_EQ(player.PlayerBalance(), 1000.0f + prize);
}

}  // namespace
}  // namespace tarnwick
