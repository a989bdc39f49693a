/*
 * Checks how the ad manager turns requests for two rewarded features into loads, shows, bus events
 * and pauses of the game. One fixture drives it on a scripted service whose loads and videos end
 * when the test says so; the other runs it on the local service, where they end after counted
 * frames. In both, a recorder listens on the bus and is the witness for what the game hears and in
 * which order. A test usually finishes a load, makes a request, ends the video and then reads the
 * recorder, the unit loaded next and the time scale.
 */
#include <string>
#include <type_traits>
#include <vector>

#include <gmock/gmock.h>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "platform/local/LocalAdsService.h"
#include "services/AdManager.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

// The manager keeps a pointer to its settings: handing it a temporary must not compile.
static_assert(std::is_constructible_v<AdManager, const AdsSettings&>);
// A temporary binds to a const reference, so the line above alone would let one through; this one
// holds only while construction from an rvalue is ruled out.
static_assert(!std::is_constructible_v<AdManager, AdsSettings&&>);

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kX2Unit = "unit-x2";
constexpr const char* kTreasureUnit = "unit-treasure";

// Both units get the same video length. The load delay of 0.5 s is 30 frames at 60 a second, which
// the frame counts of the local-service tests rest on.
AdsSettings Settings(float videoSeconds = 5.0f) {
    AdsSettings settings;
    settings.units = {{"x2", kX2Unit, "Got X2", 1, videoSeconds},
                      {"treasureRoom", kTreasureUnit, "Open Treasure Room", 1, videoSeconds}};
    settings.testDeviceIds = {"device-1"};
    settings.loadDelaySeconds = 0.5f;
    return settings;
}

// Notes the ad events the game hears on the bus, in order, and the time scale at each.
class AdEventRecorder : public Component {
public:
    std::vector<std::string> events;
    std::vector<float> timeScales;

    void GotX2() { Note("Got X2"); }
    void OpenTreasureRoom() { Note("Open Treasure Room"); }
    void X2AdEnded() { Note("X2 Ad Ended"); }
    void MysteryPrize() { Note("Mystery Prize"); }

protected:
    void OnEnable() override {
        EventManager::StartListening(EventNames::GotX2, Listen<&AdEventRecorder::GotX2>(this));
        EventManager::StartListening(EventNames::OpenTreasureRoom,
                                     Listen<&AdEventRecorder::OpenTreasureRoom>(this));
        EventManager::StartListening(EventNames::X2AdEnded,
                                     Listen<&AdEventRecorder::X2AdEnded>(this));
        // This name is a literal with no constant in use here: it stands for a reward type that
        // belongs to neither feature.
        EventManager::StartListening("Mystery Prize", Listen<&AdEventRecorder::MysteryPrize>(this));
    }
    // Mirrors OnEnable pair by pair; an event added to one must be added to the other with the
    // same name and handler.
    void OnDisable() override {
        EventManager::StopListening(EventNames::GotX2, Listen<&AdEventRecorder::GotX2>(this));
        EventManager::StopListening(EventNames::OpenTreasureRoom,
                                    Listen<&AdEventRecorder::OpenTreasureRoom>(this));
        EventManager::StopListening(EventNames::X2AdEnded,
                                    Listen<&AdEventRecorder::X2AdEnded>(this));
        EventManager::StopListening("Mystery Prize", Listen<&AdEventRecorder::MysteryPrize>(this));
    }

private:
    // Pushes to both vectors together, so timeScales[i] is the scale at the moment events[i] was
    // heard, not at the end of the frame.
    void Note(const char* event) {
        events.push_back(event);
        timeScales.push_back(runtime().time().timeScale());
    }
};

// A scene with the bus, a recorder and the ad manager on the scripted ads service, run
// through its first frame (the treasure-room video is being loaded).
class AdManagerTest : public SceneTest {
protected:
    AdManagerTest() {
        world.ads.SetReward(kX2Unit, {"Got X2", 1});
        world.ads.SetReward(kTreasureUnit, {"Open Treasure Room", 1});
        Create("EventManager").AddComponent<EventManager>();
        recorder = &Create("Recorder").AddComponent<AdEventRecorder>();
        adObject = &Create("AdManager");
        ads = &adObject->AddComponent<AdManager>(settings);
        Load();
        Step();
    }

    // Like the other helpers here, acts on the service and then runs one frame, so that the checks
    // that follow see the game after it has reacted.
    void LoadCompletes() {
        world.ads.CompleteLoad();
        Step();
    }
    void LoadFails() {
        world.ads.FailLoad("No fill");
        Step();
    }
    // Shows the video for the feature and lets it open.
    void ShowAndOpen(WhichRewardedAd which) {
        ads->ShowRewardedAd(which);
        Step();
    }
    // With true the video pays the reward set for the playing unit in the constructor; with false
    // it closes without one.
    void VideoEnds(bool rewarded) {
        world.ads.FinishVideo(rewarded);
        Step();
    }
    float timeScale() { return runtime.time().timeScale(); }

    AdEventRecorder* recorder = nullptr;
    // A member and not a local of the constructor, because the manager goes on pointing at it
    // after construction.
    AdsSettings settings = Settings();
    GameObject* adObject = nullptr;
    AdManager* ads = nullptr;
};

TEST_F(AdManagerTest, StartsTheServiceWithTheTestDevicesAndPreloadsTheTreasureRoomVideo) {
    EXPECT_EQ(world.ads.initializeCount, 1);
    ASSERT_EQ(world.ads.configurations.size(), 1u);
    EXPECT_THAT(world.ads.configurations[0].testDeviceIds, ElementsAre("device-1"));
    EXPECT_EQ(ads->rewardBasedVideo, &world.ads.Rewarded());
    EXPECT_THAT(world.ads.loads, ElementsAre(kTreasureUnit));
    EXPECT_TRUE(world.ads.hasCallbacks());
    EXPECT_EQ(ads->count, WhichRewardedAd::TreasureRoom);
    EXPECT_FALSE(ads->hasRewardAdFailedToLoad);
    EXPECT_EQ(AdManager::Instance(), ads);
}

// Pins that the reward follows the unit that played while the closing event follows the feature
// asked for: an X2 request served by the treasure-room video raises "Open Treasure Room" and then
// "X2 Ad Ended".
TEST_F(AdManagerTest, FirstX2RequestPlaysThePreloadedTreasureRoomVideo) {
    LoadCompletes();
    ShowAndOpen(WhichRewardedAd::X2);
    EXPECT_EQ(ads->count, WhichRewardedAd::X2);
    EXPECT_EQ(world.ads.playingUnit(), kTreasureUnit);
    EXPECT_EQ(timeScale(), 0.0f);

    // Thirty frames pass under the video, yet game time must stand still because the time scale is
    // 0.
    const double gameTime = runtime.time().time();
    Step(30);
    EXPECT_EQ(runtime.time().time(), gameTime);

    VideoEnds(true);
    EXPECT_THAT(recorder->events, ElementsAre("Open Treasure Room", "X2 Ad Ended"));
    // The reward arrives while the video still covers the game; the offer ends after it resumes.
    EXPECT_THAT(recorder->timeScales, ElementsAre(0.0f, 1.0f));
    EXPECT_THAT(world.ads.loads, ElementsAre(kTreasureUnit, kTreasureUnit));
}

// The unit loaded after a video is the other feature's: after the treasure room comes X2, after X2
// the treasure room.
TEST_F(AdManagerTest, TreasureRoomThenX2PlaysEachUnitAndDoublesBeforeTheOfferEnds) {
    LoadCompletes();
    ShowAndOpen(WhichRewardedAd::TreasureRoom);
    VideoEnds(true);
    EXPECT_THAT(recorder->events, ElementsAre("Open Treasure Room"));
    EXPECT_EQ(world.ads.lastLoad(), kX2Unit);

    LoadCompletes();
    ShowAndOpen(WhichRewardedAd::X2);
    EXPECT_EQ(world.ads.playingUnit(), kX2Unit);
    VideoEnds(true);
    EXPECT_THAT(recorder->events, ElementsAre("Open Treasure Room", "Got X2", "X2 Ad Ended"));
    EXPECT_EQ(world.ads.lastLoad(), kTreasureUnit);
    EXPECT_EQ(timeScale(), 1.0f);
}

// A game whose player declined the X2 video leaves that video loaded; the next treasure-room
// tap loads the treasure room's own, and the tap after it opens the room.
TEST_F(AdManagerTest, ATreasureRoomTapAfterADeclinedX2LoadsItsOwnVideo) {
    LoadCompletes();
    ShowAndOpen(WhichRewardedAd::TreasureRoom);
    VideoEnds(true);
    LoadCompletes();
    ASSERT_EQ(world.ads.lastLoad(), kX2Unit);

    // The loaded video is X2's, so this tap starts a load in place of a show, and the time scale
    // must stay 1 since no video covers the game. An X2 request is not as strict: it plays a
    // loaded treasure-room video.
    ShowAndOpen(WhichRewardedAd::TreasureRoom);
    EXPECT_EQ(world.ads.lastLoad(), kTreasureUnit);
    EXPECT_EQ(timeScale(), 1.0f);
    LoadCompletes();
    ShowAndOpen(WhichRewardedAd::TreasureRoom);
    EXPECT_EQ(world.ads.playingUnit(), kTreasureUnit);
    VideoEnds(true);
    EXPECT_THAT(recorder->events, ElementsAre("Open Treasure Room", "Open Treasure Room"));
}

// One case: the feature asked for while the treasure-room video is loaded, the events expected
// when it is closed early, and the unit that should load next.
struct EarlyClose {
    WhichRewardedAd which;
    std::vector<std::string> events;
    std::string nextLoad;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EarlyClose; otherwise a failing case is printed as raw bytes.
void PrintTo(const EarlyClose& c, std::ostream* os) {
    *os << (c.which == WhichRewardedAd::X2 ? "X2" : "TreasureRoom");
}

class AdManagerEarlyCloseTest : public AdManagerTest,
                                public ::testing::WithParamInterface<EarlyClose> {};

TEST_P(AdManagerEarlyCloseTest, ClosingBeforeTheRewardOnlyEndsTheVideo) {
    LoadCompletes();
    ShowAndOpen(GetParam().which);
    VideoEnds(false);
    EXPECT_EQ(recorder->events, GetParam().events);
    EXPECT_EQ(world.ads.lastLoad(), GetParam().nextLoad);
    EXPECT_EQ(timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    BothFeatures, AdManagerEarlyCloseTest,
    ::testing::Values(EarlyClose{WhichRewardedAd::X2, {"X2 Ad Ended"}, kTreasureUnit},
                      EarlyClose{WhichRewardedAd::TreasureRoom, {}, kX2Unit}),
    [](const ::testing::TestParamInfo<EarlyClose>& info) {
        // The result becomes part of the test's name, so it must differ between cases and hold
        // only letters, digits and underscores.
        return info.param.which == WhichRewardedAd::X2 ? "X2" : "TreasureRoom";
    });

TEST_F(AdManagerTest, AfterALoadFailureTheNextRequestShowsNothingAndRetriesTheTreasureRoom) {
    // Pauses the game first, so that the check for 1 below proves the failure itself restores the
    // time scale.
    runtime.time().SetTimeScale(0.0f);
    LoadFails();
    EXPECT_TRUE(ads->hasRewardAdFailedToLoad);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_THAT(recorder->events, IsEmpty());
    EXPECT_TRUE(world.log.Contains("No fill"));

    // The request uses up the failure: it clears the flag and starts a second load of the
    // treasure-room unit, but shows nothing and does not yet end the offer.
    ShowAndOpen(WhichRewardedAd::X2);
    EXPECT_FALSE(world.ads.IsPlaying());
    EXPECT_EQ(world.ads.showCount, 0);
    EXPECT_FALSE(ads->hasRewardAdFailedToLoad);
    EXPECT_THAT(world.ads.loads, ElementsAre(kTreasureUnit, kTreasureUnit));
    EXPECT_THAT(recorder->events, IsEmpty());

    // The first failure raised no event, as no X2 request had been made; this one comes with X2 as
    // the last feature and so ends the offer.
    LoadFails();
    EXPECT_THAT(recorder->events, ElementsAre("X2 Ad Ended"));
    EXPECT_TRUE(ads->hasRewardAdFailedToLoad);
}

// The feature is still recorded in count, but the request neither starts a second load nor queues
// a show or a pause.
TEST_F(AdManagerTest, RequestWhileTheLoadIsUnderWayDoesNothing) {
    ads->ShowRewardedAd(WhichRewardedAd::X2);
    Step(5);
    EXPECT_EQ(ads->count, WhichRewardedAd::X2);
    EXPECT_EQ(world.ads.showCount, 0);
    EXPECT_THAT(world.ads.loads, ElementsAre(kTreasureUnit));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_THAT(recorder->events, IsEmpty());
}

TEST_F(AdManagerTest, RequestOutsideTheEnumerationKeepsTheLastFeatureButStillShows) {
    LoadCompletes();
    // No frame runs between this show and its end, unlike in ShowAndOpen.
    ads->ShowRewardedAd(WhichRewardedAd::X2);
    VideoEnds(false);
    LoadCompletes();
    // The X2 show above counts one and these two requests together add one more, since only one
    // video is loaded: hence a showCount of 2. The feature stays X2, so "X2 Ad Ended" still
    // follows the reward.
    for (int outside : {2, -1})
        ads->ShowRewardedAd(static_cast<WhichRewardedAd>(outside));
    EXPECT_EQ(ads->count, WhichRewardedAd::X2);
    EXPECT_EQ(world.ads.showCount, 2);

    Step();
    VideoEnds(true);
    EXPECT_THAT(recorder->events, ElementsAre("X2 Ad Ended", "Open Treasure Room", "X2 Ad Ended"));
}

TEST_F(AdManagerTest, AnyRewardTypeIsRaisedAsAnEventOfThatName) {
    LoadCompletes();
    ShowAndOpen(WhichRewardedAd::TreasureRoom);
    // Passes the reward directly, in place of the one set for the unit. The type becomes the
    // event's name, and an amount of 5 still raises it once.
    world.ads.FinishVideo(RewardItem{"Mystery Prize", 5});
    Step();
    EXPECT_THAT(recorder->events, ElementsAre("Mystery Prize"));
}

TEST_F(AdManagerTest, DestroyedManagerIsForgottenByTheInstanceAndTheService) {
    // From here on the fixture's ads and adObject refer to a destroyed object, so the checks go
    // through Instance() and the service.
    runtime.scene().Destroy(*adObject);
    Step();
    EXPECT_EQ(AdManager::Instance(), nullptr);
    EXPECT_FALSE(world.ads.hasCallbacks());
    LoadFails();  // nothing left to call back into
    EXPECT_THAT(recorder->events, IsEmpty());

    // The new manager must be the instance as soon as it is added, before any further frame.
    AdManager& second = Create("AdManager 2").AddComponent<AdManager>(settings);
    EXPECT_EQ(AdManager::Instance(), &second);
}

// The ad manager on the local service, stepped frame by frame at 60 frames a second.
class AdManagerOnLocalServiceTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    AdManagerOnLocalServiceTest() {
        runtime.scene().CreateObject("EventManager").AddComponent<EventManager>();
        recorder = &runtime.scene().CreateObject("Recorder").AddComponent<AdEventRecorder>();
        ads = &runtime.scene().CreateObject("AdManager").AddComponent<AdManager>(settings);
        runtime.Load();
        runtime.Step(kFrame);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(kFrame);
    }

    // The order of these members matters: each is built from those above it, and destruction runs
    // in reverse, so the runtime goes before the platform, the service and the settings it uses.
    TestPlatform world;
    AdsSettings settings = Settings(1.0f);
    LocalAdsService local{settings};
    // Takes every service from the test platform except the ads, which are the local service.
    Platform platform{world.log,    world.settings, world.clock,    world.random, world.analytics,
                      world.social, local,          world.vibrator, world.audio,  world.input};
    Runtime runtime{platform};
    AdEventRecorder* recorder = nullptr;
    AdManager* ads = nullptr;
};

TEST_F(AdManagerOnLocalServiceTest, TreasureRoomThenX2PlayEndToEnd) {
    EXPECT_THAT(local.requestConfiguration().testDeviceIds, ElementsAre("device-1"));
    Step(29);
    EXPECT_FALSE(local.IsLoaded());
    Step(1);  // half a second after the first frame asked for it
    ASSERT_TRUE(local.IsLoaded());

    ads->ShowRewardedAd(WhichRewardedAd::TreasureRoom);
    Step(1);
    EXPECT_TRUE(local.IsPlaying());
    EXPECT_EQ(local.PlayingUnit(), kTreasureUnit);
    EXPECT_EQ(runtime.time().timeScale(), 0.0f);
    // With the frame above this makes 59 of the 60 frames of a one-second video, so no reward is
    // due yet. The video advances although the time scale is 0.
    Step(58);
    EXPECT_THAT(recorder->events, IsEmpty());
    Step(1);  // one second of frames since the show
    EXPECT_THAT(recorder->events, ElementsAre("Open Treasure Room"));
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);

    Step(30);
    ASSERT_TRUE(local.IsLoaded());
    ads->ShowRewardedAd(WhichRewardedAd::X2);
    // Sixty frames for the video and one to spare.
    Step(61);
    EXPECT_THAT(recorder->events, ElementsAre("Open Treasure Room", "Got X2", "X2 Ad Ended"));
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
}

TEST_F(AdManagerOnLocalServiceTest, ClosingTheOverlayEarlyEndsTheX2OfferWithoutDoubling) {
    Step(30);
    ads->ShowRewardedAd(WhichRewardedAd::X2);
    // Ten of the video's 60 frames, so it closes well before its reward. The treasure-room video
    // is the one playing, and its event must be missing too.
    Step(10);
    local.CloseEarly();
    Step(1);
    EXPECT_THAT(recorder->events, ElementsAre("X2 Ad Ended"));
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
}

TEST_F(AdManagerOnLocalServiceTest, FailingLoadsNeverLeaveTheGamePaused) {
    // The first load was already asked for in the constructor's frame; the switch still makes it
    // fail when its delay runs out.
    local.SetFailLoads(true);
    Step(30);
    EXPECT_TRUE(ads->hasRewardAdFailedToLoad);
    // Starts the retry, which fails after another 30 frames. Only that second failure ends the
    // offer, hence a single event.
    ads->ShowRewardedAd(WhichRewardedAd::X2);
    Step(30);
    EXPECT_THAT(recorder->events, ElementsAre("X2 Ad Ended"));
    EXPECT_FALSE(local.IsPlaying());
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace tarnwick
