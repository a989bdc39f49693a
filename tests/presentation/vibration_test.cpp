/*
 * Checks that the static Vibration calls turn into the right requests on the device of the current
 * runtime. The first tests use the scene fixture's recording vibrator; the last two build runtimes
 * by hand to show that the target is looked up at each call and that having none is harmless.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "presentation/Vibration.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using Kind = RecordingVibrator::Kind;

class VibrationTest : public SceneTest {};

TEST_F(VibrationTest, SmallVibrateAsksOneTenMillisecondVibration) {
    Vibration::SmallVibrate();
    ASSERT_EQ(world.vibrator.requests().size(), 1u);
    EXPECT_EQ(world.vibrator.requests()[0].kind, Kind::OneShot);
    EXPECT_EQ(world.vibrator.requests()[0].milliseconds, 10);
}

TEST_F(VibrationTest, EachOperationReachesTheDeviceAsItsOwnRequest) {
    const int64_t pattern[] = {0, 40, 30, 40};
    Vibration::MediumVibrate();
    Vibration::Vibrate(250);
    Vibration::Vibrate(pattern, 1);
    Vibration::Cancel();
    const auto& requests = world.vibrator.requests();
    ASSERT_EQ(requests.size(), 4u);
    // Only the two one-shot requests have a duration: 100 from MediumVibrate and the 250 passed
    // in. The pattern and the cancel are left out of this list.
    EXPECT_EQ(world.vibrator.durations(), (std::vector<int64_t>{100, 250}));
    EXPECT_EQ(requests[2].kind, Kind::Pattern);
    EXPECT_EQ(requests[2].pattern, (std::vector<int64_t>{0, 40, 30, 40}));
    EXPECT_EQ(requests[2].repeat, 1);
    EXPECT_EQ(requests[3].kind, Kind::Cancel);
    EXPECT_TRUE(world.log.lines().empty());
}

TEST_F(VibrationTest, RepeatIndexOutsideThePatternPlaysItOnceWithAWarning) {
    const int64_t pattern[] = {0, 40, 30, 40};
    // The pattern has four entries, so 0 to 3 are valid: 4 is the first index past the end, and -2
    // is negative without being the "play once" value.
    const int outside[] = {4, 100, -2};
    for (int repeat : outside)
        Vibration::Vibrate(pattern, repeat);
    // -1 is the regular way to ask for a single play, so it passes unchanged and without a
    // warning.
    Vibration::Vibrate(pattern, -1);
    Vibration::Vibrate(pattern, 3);
    const auto& requests = world.vibrator.requests();
    ASSERT_EQ(requests.size(), 5u);
    // The first four requests are the three corrected ones and the plain -1.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(requests[i].repeat, -1) << i;
    EXPECT_EQ(requests[4].repeat, 3);
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(world.log.Contains("repeat index 100"));
}

TEST_F(VibrationTest, HasVibratorAsksTheDevice) {
    EXPECT_TRUE(Vibration::HasVibrator());
    world.vibrator.hasVibrator = false;
    EXPECT_FALSE(Vibration::HasVibrator());
}

TEST(VibrationRuntimeTest, UsesTheVibratorOfWhicheverRuntimeIsCurrent) {
    TestPlatform firstWorld;
    Runtime first(firstWorld.platform);
    Runtime::Scope firstScope(first);
    Vibration::SmallVibrate();
    {
        TestPlatform secondWorld;
        Runtime second(secondWorld.platform);
        Runtime::Scope secondScope(second);
        Vibration::MediumVibrate();
        first.Step(1.0f / 60.0f);  // current while it steps, then the second one again
        Vibration::MediumVibrate();
        EXPECT_EQ(secondWorld.vibrator.durations(), (std::vector<int64_t>{100, 100}));
    }
    Vibration::SmallVibrate();  // the second one's scope has ended
    EXPECT_EQ(firstWorld.vibrator.durations(), (std::vector<int64_t>{10, 10}));
}

TEST(VibrationRuntimeTest, WithoutARuntimeNothingHappens) {
    {
        // Both objects end with this block, which leaves no runtime current for the calls below.
        TestPlatform world;
        Runtime runtime(world.platform);
    }
    ASSERT_EQ(Runtime::Current(), nullptr);
    const int64_t pattern[] = {0, 10};
    Vibration::SmallVibrate();
    // The index is outside the pattern as well, so the range check must also cope with having no
    // runtime to log to.
    Vibration::Vibrate(pattern, 5);
    Vibration::Cancel();
    EXPECT_FALSE(Vibration::HasVibrator());
}

}  // namespace
}  // namespace tarnwick
