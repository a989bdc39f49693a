/*
 * Steps a LocalAdsService through loads and shown videos by hand and checks which callbacks come
 * out, in what order and after which poll. Time passes only as the seconds handed to Poll, so a
 * test decides exactly when a load ends or a video closes. The fixture's callbacks append to one
 * journal of strings. The usual path is Load, enough polling for the delay, Show, then polling
 * until the video's length is used up; Show and CloseEarly change the playing state at once, while
 * the callback waits for a later Poll.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/local/LocalAdsService.h"
#include "platform/services/AdsSettings.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The units differ in reward amount (1 and 3) and in video length (2 s and 3 s), so the journal
// and the poll times tell which one played. The 0.5 s delay is a sum of binary fractions, so polls
// of 0.125 or 0.25 reach it without rounding.
AdsSettings TwoUnits() {
    AdsSettings settings;
    settings.x2 = {"unit-x2", "Got X2", 1, 2.0f};
    settings.treasureRoom = {"unit-treasure", "Open Treasure Room", 3, 3.0f};
    settings.testDeviceIds = {"device-1"};
    settings.loadDelaySeconds = 0.5f;
    return settings;
}

// Drives the service frame by frame and notes every callback it delivers.
class LocalAdsServiceTest : public ::testing::Test {
protected:
    // Runs after the members below are built, so ads already exists when the callbacks are set.
    LocalAdsServiceTest() { Subscribe(); }

    void Subscribe() {
        ads.SetCallbacks({
            [this] { journal.push_back("opened"); },
            [this](const RewardItem& reward) {
                // The cast keeps decimals out of the entry: it reads "rewarded Got X2 1".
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
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(ads.IsLoaded());
    }

    // Declared before ads so that it is destroyed after it: the callbacks held by ads write here.
    std::vector<std::string> journal;
    LocalAdsService ads{TwoUnits()};
};

TEST_F(LocalAdsServiceTest, LoadEndsOnlyAfterTheLoadDelayHasPassedInPolls) {
    ads.Load("unit-x2");
    EXPECT_FALSE(ads.IsLoaded());
    // Three polls add up to 0.375 s, short of the 0.5 s delay; the fourth reaches it exactly. A
    // successful load shows only in IsLoaded, with no callback.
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
    // A poll of zero length is enough to deliver the completion, and the second one shows that it
    // is not delivered twice.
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

    // The poll that opens the video also counts towards its length: 2.0 - 0.5 leaves 1.5 s.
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
    // Playing ends inside the call, but "closed" arrives with the next poll. The 5 s poll after
    // that outlasts the 3 s video, so a reward still pending would show up.
    ads.CloseEarly();
    EXPECT_FALSE(ads.IsPlaying());
    EXPECT_THAT(journal, ElementsAre("opened"));

    ads.Poll(0.0f);
    ads.Poll(5.0f);
    EXPECT_THAT(journal, ElementsAre("opened", "closed"));
}

TEST_F(LocalAdsServiceTest, TheOneVideoObjectHoldsOnlyTheLatestLoad) {
    EXPECT_EQ(&ads.Rewarded(), &ads.Rewarded());
    LoadNow("unit-x2");
    // Starting the second load gives up the finished first one, so Show has nothing to play until
    // the delay has passed again.
    ads.Load("unit-treasure");
    EXPECT_FALSE(ads.IsLoaded());
    ads.Show();
    EXPECT_FALSE(ads.IsPlaying());

    ads.Poll(0.5f);
    ads.Show();
    EXPECT_EQ(ads.PlayingUnit(), "unit-treasure");
    // One poll may cover a whole video; its callbacks still come one by one in their order.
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
    // This poll ends the second load and plays 0.5 s of the 2 s video, so one unit is playing
    // while the other stands ready. The refused Show must not use up the ready one.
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
    // An ASSERT, because journal[0] below needs an entry to exist.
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
    // The 2 s poll ends the video and runs the handler. Although 2 s is longer than the load
    // delay, none of it counts for the load started inside; that needs 0.5 s of its own.
    ads.Poll(2.0f);
    EXPECT_THAT(journal, ElementsAre("closed"));
    EXPECT_FALSE(ads.IsLoaded());
    ads.Poll(0.5f);
    EXPECT_TRUE(ads.IsLoaded());
}

TEST_F(LocalAdsServiceTest, AHandlerMayReplaceTheCallbacksWhileOneIsRunning) {
    LoadNow("unit-x2");
    ads.SetCallbacks({[this] {
                          // Replaces the callback that is running right now. The next line still
                          // reads the captured this, so the service has to keep the running
                          // function alive until it returns.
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
