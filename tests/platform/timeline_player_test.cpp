/*
 * Plays a small timeline on two scene objects and checks their poses, the active flag and the
 * player's clock. The fixture builds three tracks and a matching list of bindings; Play or
 * playOnAwake starts the clock, and steps then write the tracks' values to the bound objects. The
 * first step after Play shows time 0, so the tests take one extra step before counting 60 steps to
 * the second. The cases cover reaching the end, stopping, looping, missing bindings and a bound
 * object that is destroyed.
 */
#include <gmock/gmock.h>

#include "platform/animation/Timeline.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/math/Stepping.h"
#include "support/ExpectNear.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using P = AnimatedProperty;

// The car's exit: the base drives 20 units back over 5 s, turning a quarter, with its exhaust
// switched on after one second.
class TimelinePlayerTest : public SceneTest {
protected:
    TimelinePlayerTest() {
        exit.AddTrack("Drive", P::LocalPosition,
                      {{{0.0f, Vector3{0, 0, 0}}, {5.0f, Vector3{0, 0, -20}}}});
        exit.AddTrack("Turn", P::LocalRotation,
                      {{{0.0f, Quaternion::identity}, {5.0f, Quaternion::Euler(0, 90, 0)}}});
        exit.AddTrack("Exhaust", P::Active, {{{0.0f, false}, {1.0f, true}}});
        player.timeline = &exit;
        // Bindings match tracks by index: drive, turn, exhaust. The first slot holds a transform,
        // the second an object.
        player.bindings = {
            {&carBase.transform(), nullptr}, {&carBase.transform(), nullptr}, {nullptr, &exhaust}};
    }

    // Members are initialised in this order and before the constructor body, so carBase must come
    // before exhaust, which is created under it.
    Timeline exit{"Car Exit", 5.0f};
    GameObject& carBase = Create("Car Base");
    GameObject& exhaust = Create("Exhaust", &carBase.transform());
    TimelinePlayer& player = Create("Director").AddComponent<TimelinePlayer>();
};

TEST_F(TimelinePlayerTest, PlaysItsTracksOnTheBoundObjectsAndStopsAtTheEnd) {
    Load();
    Step(10);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(exhaust.activeSelf());  // nothing moves before Play

    player.Play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.duration(), 5.0f);
    Step();
    EXPECT_EQ(carBase.transform().localPosition(), Vector3(0, 0, 0));
    // The exhaust track holds false until its key at one second, so the first step switches the
    // object off.
    EXPECT_FALSE(exhaust.activeSelf());
    Step(150);
    EXPECT_NEAR(player.time(), 2.5f, 1e-3f);
    ExpectNear(carBase.transform().localPosition(), {0, 0, -10}, 1e-3f);
    EXPECT_TRUE(Approximately(carBase.transform().localRotation(), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(exhaust.activeSelf());

    // 310 steps after time 0 is past 5 s, so the clock stops at exactly 5 and the last key's value
    // is applied.
    Step(160);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.time(), 5.0f);
    EXPECT_EQ(carBase.transform().localPosition(), Vector3(0, 0, -20));
    // Once ended it lets go: code may put the car anywhere.
    carBase.transform().SetPosition({0, -10, 0});
    Step(5);
    EXPECT_EQ(carBase.transform().position(), Vector3(0, -10, 0));
}

TEST_F(TimelinePlayerTest, StopLeavesTheObjectsWhereTheyAreAndRewinds) {
    Load();
    player.Play();
    Step(61);
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0f);
    Vector3 stoppedAt = carBase.transform().localPosition();
    // 61 steps is one second in: a fifth of the way to -20.
    EXPECT_NEAR(stoppedAt.z, -4.0f, 1e-3f);
    Step(60);
    EXPECT_EQ(carBase.transform().localPosition(), stoppedAt);

    // Playing again starts over.
    player.Play();
    Step();
    EXPECT_EQ(carBase.transform().localPosition(), Vector3(0, 0, 0));
}

TEST_F(TimelinePlayerTest, ALoopingTimelineWrapsAndGameTimeDrivesIt) {
    player.loop = true;
    Load();
    player.Play();
    Step(1 + 360);  // 6 s: one second into the second round
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), 1.0f, 1e-3f);
    // 6 s wraps to 1 s, which is z = -4 again.
    ExpectNear(carBase.transform().localPosition(), {0, 0, -4}, 1e-2f);

    runtime.time().SetTimeScale(0.0f);
    Step(60);
    EXPECT_NEAR(player.time(), 1.0f, 1e-3f);
}

TEST_F(TimelinePlayerTest, TracksWithoutABindingMoveNothingAndAnObjectServesForATransform) {
    player.bindings = {{nullptr, &carBase}};  // the turn and the exhaust have no binding
    exhaust.SetActive(false);
    player.playOnAwake = true;
    Load();
    EXPECT_TRUE(player.isPlaying());
    Step(1 + 300);
    EXPECT_NEAR(carBase.transform().localPosition().z, -20.0f, 1e-3f);
    EXPECT_EQ(carBase.transform().localRotation(), Quaternion::identity);
    // The exhaust track would have switched the object on after one second, so staying off shows
    // that the track was skipped.
    EXPECT_FALSE(exhaust.activeSelf());
}

TEST_F(TimelinePlayerTest, ABoundObjectThatIsDestroyedIsSkipped) {
    Load();
    player.Play();
    Step(31);
    runtime.scene().Destroy(exhaust);
    // Carries playback from 0.5 s to 2 s, across the moment when the exhaust track changes its
    // value.
    Step(90);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), 2.0f, 1e-3f);
    EXPECT_NEAR(carBase.transform().localPosition().z, -8.0f, 1e-3f);
}

}  // namespace
}  // namespace tarnwick
