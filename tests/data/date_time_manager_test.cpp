/*
 * Checks how DateTimeManager turns a saved moment into text in the settings store and back into
 * elapsed ticks. The fixture runs a scene on a clock that the tests move by hand, so a test saves,
 * shifts the clock or its local offset, and reads the duration. The DateTimeBinaryTest cases skip
 * the scene and call the static conversions directly. The last two tests cover the single INSTANCE
 * and how a second component is turned away.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "data/DateTimeManager.h"
#include "support/SceneTest.h"
#include "testing/ManualClock.h"

namespace tarnwick {
namespace {

using Ticks = DateTimeManager::Ticks;

constexpr Ticks kSecond = kTicksPerSecond;
constexpr Ticks kHour = 3600 * kSecond;
// GetElapsedTime returns this when no usable moment is stored, so a wait of any length compares as
// over.
constexpr Ticks kLargest = std::numeric_limits<Ticks>::max();

class DateTimeManagerTest : public SceneTest {
protected:
    void SetUp() override {
        // A non-zero offset makes a mix-up of local and universal time show as a two-hour error.
        world.clock.SetLocalOffsetTicks(2 * kHour);
        Load();
    }

    // The fallback starts with '<', so a missing key cannot pass the check for a leading minus
    // sign.
    std::string Stored() const { return world.settings.GetString("InstantCashTimer", "<none>"); }

    // This initialiser runs during construction, before SetUp, so the component already exists
    // when Load is called.
    DateTimeManager& timer = Create("Timer").AddComponent<DateTimeManager>();
};

TEST_F(DateTimeManagerTest, NoSavedMomentMeansAnyWaitIsOver) {
    EXPECT_EQ(timer.GetElapsedTime(), kLargest);
    EXPECT_EQ(timer._currentDate, world.clock.UtcNowTicks() + 2 * kHour);
}

TEST_F(DateTimeManagerTest, ElapsedTimeCountsFromTheSavedMoment) {
    timer.SaveTheDateNow();
    EXPECT_EQ(timer.GetElapsedTime(), 0);
    world.clock.Advance(90 * kSecond + 3);
    EXPECT_EQ(timer.GetElapsedTime(), 90 * kSecond + 3);
}

TEST_F(DateTimeManagerTest, SavedMomentIsTheUniversalTimeMarkedLocal) {
    timer.SaveTheDateNow();
    std::string text = Stored();
    ASSERT_FALSE(text.empty());
    // The local mark sets the top bit of the 64-bit value, which makes the signed number negative.
    EXPECT_EQ(text[0], '-');
    auto bits = static_cast<uint64_t>(std::stoll(text));
    // The top two bits are the mark, binary 10. The 62 bits below hold the ticks, and they match
    // universal time without the two hours.
    EXPECT_EQ(bits >> 62, 2u);
    EXPECT_EQ(static_cast<Ticks>(bits & ((uint64_t{1} << 62) - 1)), world.clock.UtcNowTicks());
}

TEST_F(DateTimeManagerTest, ElapsedTimeIsTrueAcrossAChangeOfLocalOffset) {
    timer.SaveTheDateNow();
    world.clock.Advance(600 * kSecond);
    // The local reading falls by ten hours here, from +2 to -8, yet the result stays at 600
    // seconds because the saved ticks are universal.
    world.clock.SetLocalOffsetTicks(-8 * kHour);
    EXPECT_EQ(timer.GetElapsedTime(), 600 * kSecond);
}

TEST_F(DateTimeManagerTest, ClockSetBackGivesANegativeDuration) {
    timer.SaveTheDateNow();
    // The negative result is passed on as it is, not raised to zero.
    world.clock.Advance(-kHour);
    EXPECT_EQ(timer.GetElapsedTime(), -kHour);
}

TEST_F(DateTimeManagerTest, UnusableStoredValuesCountAsAbsent) {
    // The whole text has to be a number, so trailing letters and a leading space both refuse it.
    // The twenty-digit values do not fit in 64 bits.
    const char* texts[] = {"soon", "", "12abc", " 12", "-", "99999999999999999999",
                           "-99999999999999999999",
                           // Bits of a moment past the end of the calendar.
                           "4611686018427387903"};
    for (const char* text : texts) {
        world.settings.SetString("InstantCashTimer", text);
        EXPECT_EQ(timer.GetElapsedTime(), kLargest) << '"' << text << '"';
    }
    // A number stored as an int under this key is not read as text, so it also counts as absent.
    world.settings.SetInt("InstantCashTimer", 12);
    EXPECT_EQ(timer.GetElapsedTime(), kLargest);
}

TEST_F(DateTimeManagerTest, ClearKeyForgetsTheMoment) {
    timer.SaveTheDateNow();
    timer.ClearKey();
    EXPECT_FALSE(world.settings.HasKey("InstantCashTimer"));
    EXPECT_EQ(timer.GetElapsedTime(), kLargest);
}

TEST(DateTimeBinaryTest, UniversalTicksBelowZeroAreStoredBelowTheCeiling) {
    ManualClock clock(0, 2 * kHour);
    // One hour local at an offset of two hours is minus one hour universal. It is stored as 2^62
    // minus one hour plus the local mark, and reading adds the offset back: -1 + 2 = 1 hour.
    int64_t binary = DateTimeManager::ToBinary(kHour, 2 * kHour);
    auto bits = static_cast<uint64_t>(binary);
    EXPECT_EQ(bits, (uint64_t{1} << 63) | ((uint64_t{1} << 62) - static_cast<uint64_t>(kHour)));
    EXPECT_EQ(DateTimeManager::FromBinary(binary, clock), kHour);
}

TEST(DateTimeBinaryTest, MomentsWithoutTheLocalMarkAreTakenAsTheyAreWithinTheCalendar) {
    ManualClock clock(0, 5 * kHour);
    // Without the local mark the five-hour offset is not applied.
    EXPECT_EQ(DateTimeManager::FromBinary(123456789, clock), 123456789);
    EXPECT_EQ(DateTimeManager::FromBinary(std::numeric_limits<int64_t>::max(), clock),
              std::nullopt);
}

TEST_F(DateTimeManagerTest, OneTimerStoreAtATime) {
    EXPECT_EQ(DateTimeManager::INSTANCE(), &timer);
    GameObject& second = Create("Second Timer");
    // The newcomer gives way: its whole game object is destroyed, and INSTANCE stays with the
    // first component.
    second.AddComponent<DateTimeManager>();

    EXPECT_TRUE(second.destroyed());
    EXPECT_EQ(DateTimeManager::INSTANCE(), &timer);
    Step();
    EXPECT_EQ(DateTimeManager::INSTANCE(), &timer);
}

TEST_F(DateTimeManagerTest, DestroyedStoreLeavesRoomForANewOne) {
    runtime.scene().Destroy(timer.gameObject());
    // INSTANCE is already null before the next Step, so a successor can register and survive.
    EXPECT_EQ(DateTimeManager::INSTANCE(), nullptr);
    Step();
    auto& next = Create("Next Timer").AddComponent<DateTimeManager>();
    EXPECT_EQ(DateTimeManager::INSTANCE(), &next);
    EXPECT_FALSE(next.gameObject().destroyed());
}

}  // namespace
}  // namespace tarnwick
