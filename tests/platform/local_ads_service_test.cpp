/*
 * Exercises the local ads service, which plays timed videos on a clock that moves only when Poll
 * is given seconds. Load readies a unit after a delay, Show uses up the loaded video, and the
 * video then runs its length or is closed early by a call or by the player's input. Callbacks are
 * delivered inside Poll, not from Load, Show or CloseEarly, and the fixture writes them to a
 * journal, so the tests can check both their order and the poll they arrive in.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/input/InputState.h"
#include "platform/local/LocalAdsService.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/AdsSettings.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

AdsSettings TwoUnits() {
    AdsSettings settings;
    // The tests load by the second field. The last three are the reward's type, its amount and the
    // video's length in seconds.
    settings.units = {{"x2", "unit-x2", "Got X2", 1, 2.0f},
                      {"treasureRoom", "unit-treasure", "Open Treasure Room", 3, 3.0f}};
    settings.testDeviceIds = {"device-1"};
    settings.loadDelaySeconds = 0.5f;
    return settings;
}

// Drives the service frame by frame and notes every callback it delivers.
class LocalAdsServiceTest : public ::testing::Test {
protected:
    LocalAdsServiceTest() { Subscribe(); }

    void Subscribe() {
        // The callbacks go by position: opened, rewarded, closed, failed.
        ads.SetCallbacks({
            [this] { journal.push_back("opened"); },
            [this](const RewardItem& reward) {
                journal.push_back("rewarded " + reward.type + " " +
                                  std::to_string(int(reward.amount)));
            },
            [this] { journal.push_back("closed"); },
            [this](const std::string& error) { journal.push_back("failed " + error); },
        });
    }

    // Loads the unit and polls through the load delay.
    void LoadNow(const std::string& unit) {
        ads.Load(unit);
        ads.Poll(0.5f);
        // A failed ASSERT returns from this helper only; the calling test would go on.
        ASSERT_TRUE(ads.IsLoaded());
    }

    std::vector<std::string> journal;
    // Declared after journal and so destroyed before it, which keeps the list alive as long as the
    // callbacks that write to it.
    LocalAdsService ads{TwoUnits()};
};

TEST_F(LocalAdsServiceTest, LoadEndsOnlyAfterTheLoadDelayHasPassedInPolls) {
    ads.Load("unit-x2");
    EXPECT_FALSE(ads.IsLoaded());
    // Steps of 0.125 add up to the 0.5 delay without rounding, so the fourth poll and no earlier
    // one ends the load.
    for (int i = 0; i < 3; ++i) {
        ads.Poll(0.125f);
        EXPECT_FALSE(ads.IsLoaded()) << "after poll " << i + 1;
    }
    ads.Poll(0.125f);
    EXPECT_TRUE(ads.IsLoaded());
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(LocalAdsServiceTest, InitializeCompletesInsidePollAndKeepsTheConfiguration) {
    int completions = 0;
    ads.Initialize([&] { ++completions; });
    ads.SetRequestConfiguration({{"device-1", "device-2"}});
    EXPECT_EQ(completions, 0);
    ads.Poll(0.0f);
    ads.Poll(0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(ads.initialized());
    EXPECT_THAT(ads.requestConfiguration().testDeviceIds, ElementsAre("device-1", "device-2"));
}

TEST_F(LocalAdsServiceTest, ShownVideoOpensAtTheNextPollThenRewardsAndClosesAfterItsLength) {
    LoadNow("unit-x2");
    ads.Show();
    EXPECT_TRUE(ads.IsPlaying());
    EXPECT_FALSE(ads.IsLoaded());
    EXPECT_THAT(journal, IsEmpty());

    // The poll that opens the video also counts toward it, leaving 2 - 0.5 = 1.5.
    ads.Poll(0.5f);
    EXPECT_THAT(journal, ElementsAre("opened"));
    EXPECT_EQ(ads.PlayingUnit(), "unit-x2");
    EXPECT_FLOAT_EQ(ads.SecondsLeft(), 1.5f);

    ads.Poll(1.0f);
    EXPECT_THAT(journal, ElementsAre("opened"));
    EXPECT_FLOAT_EQ(ads.SecondsLeft(), 0.5f);

    ads.Poll(0.5f);
    EXPECT_THAT(journal, ElementsAre("opened", "rewarded Got X2 1", "closed"));
    EXPECT_FALSE(ads.IsPlaying());
    EXPECT_EQ(ads.PlayingUnit(), "");

    ads.Poll(10.0f);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(LocalAdsServiceTest, ClosingEarlyGivesClosedWithoutTheReward) {
    LoadNow("unit-treasure");
    ads.Show();
    ads.Poll(1.0f);
    // Playing stops at once with 2 of the 3 seconds left, but closed waits for the next poll, even
    // one of no length.
    ads.CloseEarly();
    EXPECT_FALSE(ads.IsPlaying());
    EXPECT_THAT(journal, ElementsAre("opened"));

    ads.Poll(0.0f);
    ads.Poll(5.0f);
    EXPECT_THAT(journal, ElementsAre("opened", "closed"));
}

// The overlay's hands, frame by frame, as the runtime hands them over: a tap that goes down and
// comes up on the close button (where AdOverlay draws it) or the back key closes the video
// early; nothing else does; and no frame's touches, pointer or keys are left for the game.
TEST_F(LocalAdsServiceTest, WhileAVideoPlaysItTakesTheInputAndATapOnItsCloseButtonClosesIt) {
    const Vector2 screen{540, 960};
    const Vector2 on = AdOverlay::CloseButton(screen).center();
    const Vector2 off{270, 480};
    auto touch = [](int id, TouchPhase phase, Vector2 at) { return Touch{id, at, {}, phase}; };
    auto touches = [screen](std::vector<Touch> list) {
        InputState state;
        state.screenSize = screen;
        state.touches = std::move(list);
        // The list must not be empty. The pointer follows the first touch, so in the second
        // finger's case it stays off the button and the tap must be recognised from the touch
        // list.
        state.pointerPosition = state.touches.front().position;
        state.pointerHeld = true;
        return state;
    };
    auto pointer = [screen](Vector2 at, bool down) {
        InputState state;
        state.screenSize = screen;
        state.pointerPosition = at;
        state.pointerDown = down;
        state.pointerUp = !down;
        return state;
    };
    InputState back;
    back.screenSize = screen;
    back.keysDown.set(static_cast<std::size_t>(Key::Escape));
    back.keysHeld = back.keysDown;
    using P = TouchPhase;
    struct Case {
        const char* what;
        std::vector<InputState> frames;
        bool closes;
    };
    // Where a touch goes down and where it comes up decide; sliding off in between changes
    // nothing, and a cancelled touch is no tap.
    const Case cases[] = {
        {"a tap on it",
         {touches({touch(0, P::Began, on)}), touches({touch(0, P::Ended, on)})},
         true},
        {"pressed on it, slid off and back",
         {touches({touch(0, P::Began, on)}), touches({touch(0, P::Moved, off)}),
          touches({touch(0, P::Ended, on)})},
         true},
        {"pressed on it, let go elsewhere",
         {touches({touch(0, P::Began, on)}), touches({touch(0, P::Ended, off)})},
         false},
        {"pressed elsewhere, let go on it",
         {touches({touch(0, P::Began, off)}), touches({touch(0, P::Ended, on)})},
         false},
        {"pressed on it, cancelled",
         {touches({touch(0, P::Began, on)}), touches({touch(0, P::Canceled, on)})},
         false},
        {"a second finger's tap",
         {touches({touch(0, P::Began, off), touch(1, P::Began, on)}),
          touches({touch(0, P::Stationary, off), touch(1, P::Ended, on)})},
         true},
        {"the mouse without a touch", {pointer(on, true), pointer(on, false)}, true},
        {"a tap elsewhere",
         {touches({touch(0, P::Began, off)}), touches({touch(0, P::Ended, off)})},
         false},
        {"the back key", {back}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        LoadNow("unit-treasure");
        ads.Show();
        // Opens the video without using any of its 3 seconds, so whatever ends it is the input.
        ads.Poll(0.0f);
        // A copy, because TakeInput empties the frame it is given and the cases are const.
        for (InputState frame : c.frames) {
            ads.TakeInput(frame);
            EXPECT_THAT(frame.touches, IsEmpty());
            EXPECT_FALSE(frame.pointerHeld || frame.pointerDown || frame.pointerUp);
            EXPECT_TRUE(frame.keysDown.none() && frame.keysHeld.none());
        }
        EXPECT_EQ(ads.IsPlaying(), !c.closes);
        // Videos that stayed open are ended here, since the same service plays the next case.
        // Either way the journal reads the same, with no reward.
        if (!c.closes) ads.CloseEarly();
        ads.Poll(0.0f);
        EXPECT_THAT(journal, ElementsAre("opened", "closed"));
    }
}

// With no video over it, the game has its input as it came.
TEST_F(LocalAdsServiceTest, WithNoVideoPlayingTheInputIsLeftAsItCame) {
    const Vector2 screen{540, 960};
    InputState state;
    state.screenSize = screen;
    state.touches = {{0, AdOverlay::CloseButton(screen).center(), {}, TouchPhase::Began}};
    state.keysDown.set(static_cast<std::size_t>(Key::Escape));
    // A loaded video that has not been shown takes no input, even on the spot of the close button.
    LoadNow("unit-treasure");
    ads.TakeInput(state);
    EXPECT_EQ(state.touches.size(), 1u);
    EXPECT_TRUE(state.KeyDown(Key::Escape));
    EXPECT_TRUE(ads.IsLoaded());
}

TEST_F(LocalAdsServiceTest, TheOneVideoObjectHoldsOnlyTheLatestLoad) {
    EXPECT_EQ(&ads.Rewarded(), &ads.Rewarded());
    LoadNow("unit-x2");
    // Drops the finished load of the other unit at once, so the Show that follows finds nothing to
    // play.
    ads.Load("unit-treasure");
    EXPECT_FALSE(ads.IsLoaded());
    ads.Show();
    EXPECT_FALSE(ads.IsPlaying());

    ads.Poll(0.5f);
    ads.Show();
    EXPECT_EQ(ads.PlayingUnit(), "unit-treasure");
    // One long poll covers the whole video, so its three callbacks arrive together and in order.
    ads.Poll(3.0f);
    EXPECT_THAT(journal, ElementsAre("opened", "rewarded Open Treasure Room 3", "closed"));
}

TEST_F(LocalAdsServiceTest, ShowWithNothingLoadedOrWhilePlayingDoesNothing) {
    ads.Show();
    ads.Poll(5.0f);
    EXPECT_FALSE(ads.IsPlaying());
    EXPECT_THAT(journal, IsEmpty());

    LoadNow("unit-x2");
    ads.Show();
    ads.Load("unit-treasure");
    // Moves both clocks: the video reaches 0.5 of its 2 seconds while the load finishes beneath
    // it. The refused Show leaves that load ready.
    ads.Poll(0.5f);
    ads.Show();  // a second video cannot start over the playing one
    EXPECT_EQ(ads.PlayingUnit(), "unit-x2");
    EXPECT_TRUE(ads.IsLoaded());
}

TEST_F(LocalAdsServiceTest, LoadsToldToFailEndWithFailedAfterTheDelay) {
    ads.SetFailLoads(true);
    ads.Load("unit-x2");
    ads.Poll(0.25f);
    EXPECT_THAT(journal, IsEmpty());
    ads.Poll(0.25f);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_THAT(journal[0], StartsWith("failed "));
    EXPECT_THAT(journal[0], HasSubstr("fail loads"));
    EXPECT_FALSE(ads.IsLoaded());
}

TEST_F(LocalAdsServiceTest, UnknownUnitFailsToLoadNamingTheUnit) {
    ads.Load("no-such-unit");
    ads.Poll(0.5f);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_THAT(journal[0], HasSubstr("\"no-such-unit\""));
    EXPECT_FALSE(ads.IsLoaded());
}

TEST_F(LocalAdsServiceTest, WorkStartedByAHandlerWaitsForTheNextPoll) {
    LoadNow("unit-x2");
    ads.SetCallbacks({{},
                      {},
                      [this] {
                          journal.push_back("closed");
                          ads.Load("unit-treasure");
                      },
                      {}});
    ads.Show();
    // The poll is longer than the load delay, yet none of it counts for the load its closed
    // handler starts. The empty callbacks are passed over.
    ads.Poll(2.0f);
    EXPECT_THAT(journal, ElementsAre("closed"));
    EXPECT_FALSE(ads.IsLoaded());
    ads.Poll(0.5f);
    EXPECT_TRUE(ads.IsLoaded());
}

TEST_F(LocalAdsServiceTest, AHandlerMayReplaceTheCallbacksWhileOneIsRunning) {
    LoadNow("unit-x2");
    ads.SetCallbacks({[this] {
                          // Replaces the function that is running, which then still uses its
                          // captured this; the service has to keep it alive until it returns. The
                          // rest of the video meets empty callbacks, so nothing more is noted.
                          ads.SetCallbacks({});
                          journal.push_back("opened");
                      },
                      {},
                      {},
                      {}});
    ads.Show();
    ads.Poll(2.0f);
    EXPECT_THAT(journal, ElementsAre("opened"));
}

}  // namespace
}  // namespace tarnwick
