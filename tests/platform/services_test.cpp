/*
 * Exercises the platform's small services one by one: log sinks, clocks, the random generator,
 * analytics, the social service, vibrators, audio devices and the audio source. Most tests build a
 * service on the stack, drive it through its public calls and compare what it recorded, wrote or
 * answered; the audio source is instead driven through a scene whose audio device and log keep the
 * results. Time moves by explicit calls, except in the SystemClock tests, which read the machine's
 * clock. The time zone and analytics fixtures touch the process environment or the temporary
 * folder, so they have to put things back for the tests that follow.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/local/HeadlessVibrator.h"
#include "platform/local/JsonLinesAnalytics.h"
#include "platform/local/LocalSocialService.h"
#include "platform/local/SilentAudioDevice.h"
#include "platform/local/StderrLog.h"
#include "platform/local/SystemClock.h"
#include "platform/local/VirtualClock.h"
#include "platform/math/Random.h"
#include "support/FileSizeLimit.h"
#include "support/SceneTest.h"
#include "testing/CapturingLog.h"
#include "testing/ManualClock.h"
#include "testing/RecordingAudioDevice.h"
#include "testing/RecordingVibrator.h"
#include "testing/ScriptedSocialService.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

// Midnight UTC of a calendar day as ticks from year one: the day's distance from 1970-01-01,
// scaled to ticks and added to the epoch constant. The day count is widened to 64 bits before it
// is multiplied: 2026-01-01 is day 20,454, or 1,767,225,600 s, and at ten million ticks a second
// that is far beyond 32 bits.
int64_t TicksAt(std::chrono::sys_days day) {
    return kUnixEpochTicks +
           static_cast<int64_t>(day.time_since_epoch().count()) * 86'400 * kTicksPerSecond;
}

std::shared_ptr<const AudioClip> Clip(std::string name, double seconds, int sampleRate = 1000,
                                      int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    // The frame count is cut to a whole number before it is multiplied by the channels, so a clip
    // never ends in half a frame: 1 s at 1000 Hz in stereo gives 1000 frames and 2000 samples. A
    // sample rate of 0 gives no samples at all.
    clip->samples.assign(static_cast<size_t>(seconds * sampleRate) * channels, 0.0f);
    return clip;
}

// ---- Log ----

TEST(StderrLogTest, WritesOneLevelPrefixedLinePerEntry) {
    std::ostringstream out;
    StderrLog log(out);
    log.Error("the disk is full");
    log.Warning("Sound: Bell not found!");
    log.Message("ready");
    EXPECT_EQ(out.str(),
              "error: the disk is full\nwarning: Sound: Bell not found!\nmessage: ready\n");
}

TEST(StderrLogTest, LineBreaksInsideTheTextCannotForgeASecondEntry) {
    std::ostringstream out;
    StderrLog log(out);
    log.Warning("name\nerror: fake\r");
    // Each line break turns into one space, so the carriage return at the end of the text leaves a
    // space before the line's own newline.
    EXPECT_EQ(out.str(), "warning: name error: fake \n");
}

TEST(CapturingLogTest, FindsTextInsideLinesAndCountsByLevel) {
    CapturingLog log;
    log.Warning("Sound: Bell not found!");
    log.Warning("second");
    log.Error("broken");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[2].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("Bell"));
    // The search minds upper and lower case.
    EXPECT_FALSE(log.Contains("bell"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log.Count(LogLevel::Message), 0);
}

// ---- Clocks ----

TEST(SystemClockTest, UtcTicksAreNowCountedFromYearOne) {
    SystemClock clock;
    // Read before the clock under test and cut to whole seconds, so it can only lie at or behind
    // the clock's answer. The five seconds allowed below cover the lost fraction and a slow
    // machine.
    const int64_t before =
        kUnixEpochTicks + static_cast<int64_t>(std::time(nullptr)) * kTicksPerSecond;
    const int64_t ticks = clock.UtcNowTicks();
    // This holds only on a machine whose own date is 2026 or later.
    EXPECT_GT(ticks, TicksAt(std::chrono::year{2026} / 1 / 1));
    EXPECT_GE(ticks, before);
    EXPECT_LT(ticks - before, 5 * kTicksPerSecond);
}

TEST(SystemClockTest, EpochConstantMatchesTheCalendar) {
    using namespace std::chrono;
    // 719162 days separate 0001-01-01 from 1970-01-01 in the proleptic Gregorian calendar.
    EXPECT_EQ(kUnixEpochTicks, 719'162LL * 86'400 * kTicksPerSecond);
    EXPECT_EQ(TicksAt(sys_days{year{1970} / 1 / 1}), kUnixEpochTicks);
}

// Switches the process time zone for one test and puts the old one back.
class TimeZoneTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            // With nothing saved, TZ was not set before, so putting it back means removing it.
            unsetenv("TZ");
        }
        // The C library takes up a changed TZ here; without the call, local times could go on
        // being worked out in the test's zone.
        tzset();
    }
    void Use(const char* zone) {
        const char* old = std::getenv("TZ");
        // Only the first call in a test saves the old zone; a second would otherwise save the zone
        // that the first one set. The value is copied into a string because the pointer from
        // getenv need not survive the setenv below.
        if (!touched_) saved_ = old ? std::optional<std::string>(old) : std::nullopt;
        touched_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }

    SystemClock clock;

private:
    // Kept apart from saved_, whose empty state already means that TZ was not set.
    bool touched_ = false;
    std::optional<std::string> saved_;
};

TEST_F(TimeZoneTest, OffsetIsTheZoneOffsetAtTheGivenMoment) {
    using namespace std::chrono;
    const int64_t hour = 3600 * kTicksPerSecond;
    const int64_t winter = TicksAt(sys_days{year{2026} / 1 / 15});
    const int64_t summer = TicksAt(sys_days{year{2026} / 7 / 15});
    Use("UTC0");
    EXPECT_EQ(clock.LocalOffsetTicks(winter), 0);
    Use("ABC-3");  // three hours ahead of UTC
    EXPECT_EQ(clock.LocalOffsetTicks(winter), 3 * hour);
    // In a POSIX zone string the number is what must be added to local time to reach UTC, hence
    // the turned sign: EST5 is five hours behind. Daylight time runs from the second Sunday of
    // March (M3.2.0) to the first Sunday of November (M11.1.0), so the January day falls outside
    // it and the July day inside.
    Use("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(clock.LocalOffsetTicks(winter), -5 * hour);
    EXPECT_EQ(clock.LocalOffsetTicks(summer), -4 * hour);
}

TEST(ManualClockTest, StandsStillUntilSetOrAdvanced) {
    ManualClock clock;
    EXPECT_EQ(clock.UtcNowTicks(), TicksAt(std::chrono::year{2026} / 1 / 1));
    const int64_t start = clock.UtcNowTicks();
    clock.Advance(5);
    clock.AdvanceSeconds(1.5);
    // Advance counts in ticks and AdvanceSeconds in seconds: 5 ticks, then 1.5 s at ten million
    // ticks a second.
    EXPECT_EQ(clock.UtcNowTicks(), start + 5 + 15'000'000);
    clock.SetLocalOffsetTicks(2 * 3600 * kTicksPerSecond);
    EXPECT_EQ(clock.LocalNowTicks(), clock.UtcNowTicks() + 2 * 3600 * kTicksPerSecond);
    clock.SetUtcTicks(42);
    EXPECT_EQ(clock.UtcNowTicks(), 42);
}

// ---- Random ----

TEST(RandomTest, KnownSeedGivesTheSameSequenceOnEveryMachine) {
    // Worked out by hand from xoroshiro128++ seeded through splitmix64.
    Random random(42);
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i)
        drawn.push_back(random.Range(0, 100));
    // Pins the exact sequence, so a change to the seeding, the generator or the way Range narrows
    // its bits shows up here even when the spread of the numbers stays right.
    EXPECT_EQ(drawn, (std::vector<int>{90, 33, 95, 20, 34, 9, 49, 9}));
}

TEST(RandomTest, SameSeedSameSequenceAndReseedingStartsOver) {
    Random a(1234);
    Random b(1234);
    Random other(1235);
    std::vector<float> first;
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float value = a.Range(-10.0f, 10.0f);
        first.push_back(value);
        EXPECT_EQ(value, b.Range(-10.0f, 10.0f));
        // Two different seeds may agree on a single draw, so one difference among the hundred is
        // enough.
        differs = differs || value != other.Range(-10.0f, 10.0f);
    }
    EXPECT_TRUE(differs);
    // The generator is a hundred draws on by now; seeding has to drop all of that state for the
    // stored values to come round again.
    a.Seed(1234);
    for (float value : first)
        EXPECT_EQ(a.Range(-10.0f, 10.0f), value);
}

TEST(RandomTest, IntRangeCoversEveryValueButNeverTheMaximum) {
    Random random(7);
    std::vector<int> counts(6, 0);
    const int draws = 60'000;
    for (int i = 0; i < draws; ++i) {
        // The lower end is included and the upper is not, so the six possible values are -2 to 3.
        const int value = random.Range(-2, 4);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 4);
        // Shifts -2 to 3 onto the indices 0 to 5. The two asserts above leave the test on a value
        // out of range, before it could index outside the vector.
        ++counts[value + 2];
    }
    // 60,000 draws over six values make 10,000 of each, and the margin is 500. Chance alone would
    // move a count by about 90.
    for (int count : counts)
        EXPECT_NEAR(count, draws / 6, draws / 6 / 20);  // within 5%
}

TEST(RandomTest, IntRangeIsUnbiasedForAnAwkwardSpan) {
    // 2^32 does not divide into spans of 1.5 × 2^30. Reducing 32 random bits by modulo would
    // put three quarters of the draws below 2^30; scaling without rejection would give the
    // multiples of 3 three eighths of the draws. Unbiased: two thirds and one third.
    Random random(99);
    // This is 3 × 2^29: 2^30 is exactly two thirds of it, and exactly a third of the values below
    // it are multiples of 3.
    const int max = 1'610'612'736;
    int below = 0;
    int multiplesOfThree = 0;
    const int draws = 30'000;
    for (int i = 0; i < draws; ++i) {
        const int value = random.Range(0, max);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, max);
        if (value < (1 << 30)) ++below;
        if (value % 3 == 0) ++multiplesOfThree;
    }
    // The margin is narrow enough to tell the right shares from the biased ones: 0.667 from 0.75
    // here, and 0.333 from 0.375 below.
    EXPECT_NEAR(below / double(draws), 2.0 / 3.0, 0.02);
    EXPECT_NEAR(multiplesOfThree / double(draws), 1.0 / 3.0, 0.02);
}

// The upper end is excluded, so 5 to 5 holds no value and 5 to 2 is the wrong way round; both
// answer the first argument instead of failing. From 0 to 1 there is just one value to draw.
TEST(RandomTest, EmptyOrInvertedIntRangeAnswersMin) {
    Random random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(0, 1), 0);
}

// The distance between these ends is 4,294,967,295, which does not fit in an int, so a span worked
// out in signed 32-bit arithmetic would overflow.
TEST(RandomTest, WidestIntRangeStaysInside) {
    Random random(11);
    const int low = std::numeric_limits<int>::min();
    const int high = std::numeric_limits<int>::max();
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        const int value = random.Range(low, high);
        // Only the upper end needs a check, since no int lies below the lower one.
        ASSERT_LT(value, high);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

TEST(RandomTest, FloatRangeIsClosedAndSpreadOut) {
    Random random(5);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 50'000; ++i) {
        // The float arguments choose the overload that may return its upper end, unlike the int
        // one.
        const float value = random.Range(0.95f, 1.05f);
        ASSERT_GE(value, 0.95f);
        ASSERT_LE(value, 1.05f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // The outer 0.001 at either end is a hundredth of the range, so about 500 of the 50,000 draws
    // should land in each. A generator that kept away from the ends would fail here.
    EXPECT_LT(lowest, 0.951f);
    EXPECT_GT(highest, 1.049f);
}

TEST(RandomTest, FloatRangeWithEqualOrSwappedEnds) {
    Random random(8);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    // Negative and positive zero compare equal, so an answer of either sign passes.
    EXPECT_EQ(random.Range(-0.0f, 0.0f), 0.0f);
    for (int i = 0; i < 1000; ++i) {
        // Swapped float ends still span the values between them, whereas the int overload answers
        // its first argument.
        const float value = random.Range(1.0f, -1.0f);
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
    }
}

// ---- Analytics ----

class JsonLinesAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // files, and the removal below clears what an earlier process with the same id may have
        // left. The folder is not made here, so a sink given this path has to create it.
        dir = fs::temp_directory_path() /
              ("tarnwick-analytics-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        path = dir / "events.jsonl";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Opens the file afresh on each call, so it sees what has really reached the file and not what
    // a sink still holds. A missing file gives an empty list.
    std::vector<std::string> FileLines() const {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    fs::path dir;
    fs::path path;
    CapturingLog log;
};

TEST_F(JsonLinesAnalyticsTest, WritesOneObjectPerLineWithValueOnlyWhenSent) {
    JsonLinesAnalytics analytics(path, log);
    analytics.Initialize();
    analytics.DesignEvent("Tarnwick: New Level Started", 7.0f);
    analytics.DesignEvent("Tarnwick: Finished Laser Cutting", std::nullopt);
    analytics.DesignEvent("Tarnwick: Half", 0.1f);
    // A whole number is written without a fraction, and 0.1f as 0.1 rather than with the digits of
    // its nearest binary value. An event sent with no value has no "value" member at all, not a
    // null one.
    EXPECT_EQ(FileLines(), (std::vector<std::string>{
                               R"({"event": "Tarnwick: New Level Started", "value": 7})",
                               R"({"event": "Tarnwick: Finished Laser Cutting"})",
                               R"({"event": "Tarnwick: Half", "value": 0.1})",
                           }));
    EXPECT_TRUE(log.lines().empty());
}

TEST(JsonLinesFormatTest, EscapesEveryCharacterJsonNeedsEscaped) {
    struct Case {
        std::string id;
        std::optional<float> value;
        std::string line;
    };
    // The text with a NUL is given its length of 8, since a string built from the bare literal
    // would stop after "nul". Well-formed UTF-8 passes through unchanged, while the byte FF, which
    // UTF-8 never uses, becomes the replacement character U+FFFD (EF BF BD). JSON has no way to
    // write NaN, so it becomes null.
    const Case cases[] = {
        {R"(Tarnwick: Picked A Color : "Red")", std::nullopt,
         R"({"event": "Tarnwick: Picked A Color : \"Red\""})"},
        {"back\\slash", std::nullopt, R"({"event": "back\\slash"})"},
        {"tab\tnew\nline", std::nullopt, R"({"event": "tab\tnew\nline"})"},
        {std::string("nul\0byte", 8), std::nullopt, R"({"event": "nul\u0000byte"})"},
        {"caf\xC3\xA9", std::nullopt, "{\"event\": \"caf\xC3\xA9\"}"},
        {"bad \xFF byte", std::nullopt, "{\"event\": \"bad \xEF\xBF\xBD byte\"}"},
        {"negative", -3.0f, R"({"event": "negative", "value": -3})"},
        {"fraction", 2.25f, R"({"event": "fraction", "value": 2.25})"},
        {"not a number", std::numeric_limits<float>::quiet_NaN(),
         R"({"event": "not a number", "value": null})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonLinesAnalytics::FormatLine(c.id, c.value), c.line) << c.line;
    }
}

TEST_F(JsonLinesAnalyticsTest, EventsBeforeInitializeAreWrittenAtInitializeInOrder) {
    JsonLinesAnalytics analytics(path, log);
    analytics.DesignEvent("first", 1.0f);
    analytics.DesignEvent("second", std::nullopt);
    // Until Initialize the events are only held: not even an empty file may appear.
    EXPECT_FALSE(fs::exists(path));
    analytics.Initialize();
    // Sent after the start, so it must land behind the two that were held back.
    analytics.DesignEvent("third", std::nullopt);
    EXPECT_EQ(FileLines(),
              (std::vector<std::string>{R"({"event": "first", "value": 1})",
                                        R"({"event": "second"})", R"({"event": "third"})"}));
}

TEST_F(JsonLinesAnalyticsTest, EachLineReachesTheFileAtOnceAndRunsAppend) {
    {
        // This sink is gone at the end of the block, so the next one meets a finished file and has
        // to add to it rather than empty it.
        JsonLinesAnalytics earlier(path, log);
        earlier.Initialize();
        earlier.DesignEvent("earlier run", std::nullopt);
    }
    JsonLinesAnalytics analytics(path, log);
    analytics.Initialize();
    analytics.Initialize();  // a second start changes nothing
    analytics.DesignEvent("this run", std::nullopt);
    // Read while the sink is still open: nothing waits in a buffer.
    EXPECT_EQ(FileLines(), (std::vector<std::string>{R"({"event": "earlier run"})",
                                                     R"({"event": "this run"})"}));
}

TEST_F(JsonLinesAnalyticsTest, FileThatCannotBeOpenedWarnsOnceAndDropsEvents) {
    fs::create_directories(dir);
    // A plain file stands where the path needs a folder, so opening fails whatever rights the user
    // running the test has.
    std::ofstream(dir / "plain-file") << "x";
    JsonLinesAnalytics analytics(dir / "plain-file" / "events.jsonl", log);
    // One event is queued before the failed start and two are sent after it; all three are dropped
    // under a single warning.
    analytics.DesignEvent("before", std::nullopt);
    analytics.Initialize();
    analytics.DesignEvent("after", 3.0f);
    analytics.DesignEvent("later", std::nullopt);
    EXPECT_FALSE(analytics.writing());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains("plain-file"));
}

TEST_F(JsonLinesAnalyticsTest, FailedWriteWarnsOnceAndStopsWriting) {
    JsonLinesAnalytics analytics(path, log);
    analytics.Initialize();
    {
        // With its newline the line for "lost" takes 18 bytes, more than the limit of 8. The block
        // ends the limit before the checks below run.
        FileSizeLimit full(8);
        analytics.DesignEvent("lost", std::nullopt);
        analytics.DesignEvent("also lost", std::nullopt);
    }
    EXPECT_FALSE(analytics.writing());
    // Two events were sent and one warning came, so the first failure turned writing off and the
    // second event was never tried.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("cannot write"));
}

// What may be found where the events go instead of a file: none is written through or waited on
// (a FIFO with nobody reading would hold up the start for ever).
TEST_F(JsonLinesAnalyticsTest, APathThatIsNoPlainFileIsRefusedAtOnceAndLeftAsItIs) {
    fs::create_directories(dir);
    const fs::path target = dir / "someone's file";
    std::ofstream(target) << "theirs\n";
    // Each case puts its own obstacle at the path and names the words that the warning must hold.
    // The "device" case is a link to /dev/null and must be reported as a link, which shows that
    // the path itself is examined and not what it leads to.
    struct Case {
        const char* label;
        std::function<void()> make;
        const char* says;
    } cases[] = {
        {"FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }, "it is a FIFO"},
        {"symbolic link", [&] { fs::create_symlink(target, path); }, "it is a symbolic link"},
        {"device", [&] { fs::create_symlink("/dev/null", path); }, "it is a symbolic link"},
        {"folder", [&] { fs::create_directory(path); }, "it is a folder"},
    };
    alarm(60);  // fails rather than hangs on the FIFO
    for (const Case& each : cases) {
        SCOPED_TRACE(each.label);
        // Removes a link itself and not the file it points to, so the target is still there for
        // the check at the end.
        fs::remove_all(path);
        log.Clear();
        each.make();
        JsonLinesAnalytics analytics(path, log);
        analytics.Initialize();
        analytics.DesignEvent("Tarnwick: New Level Started", 1.0f);
        EXPECT_FALSE(analytics.writing());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0].text, ::testing::HasSubstr(each.says));
    }
    // Calls the alarm off; left running, it would end the process in the middle of some later
    // test.
    alarm(0);
    // A sink that had followed the symbolic link would have added its event to this file.
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "theirs\n");
}

TEST(RecordingAnalyticsTest, KeepsEventsInOrderWithTheirValues) {
    RecordingAnalytics analytics;
    EXPECT_FALSE(analytics.initialized());
    analytics.Initialize();
    analytics.DesignEvent("a", 7.0f);
    analytics.DesignEvent("b", std::nullopt);
    EXPECT_TRUE(analytics.initialized());
    // The value is kept as an optional, so an event sent without one stays distinct from an event
    // sent with 0.
    EXPECT_EQ(analytics.events(),
              (std::vector<RecordingAnalytics::Event>{{"a", 7.0f}, {"b", std::nullopt}}));
    EXPECT_EQ(analytics.ids(), (std::vector<std::string>{"a", "b"}));
}

// ---- Social ----

TEST(LocalSocialServiceTest, InitialisesAtOnceAndKeepsTheCoverCallback) {
    LocalSocialService social;
    EXPECT_FALSE(social.IsInitialized());
    bool initialisedInCallback = false;
    std::vector<bool> shown;
    // The service must already count as initialised while the completion runs, since that is where
    // a caller may first use it. The second callback is kept for later and told of each CoverGame.
    social.Init([&] { initialisedInCallback = social.IsInitialized(); },
                [&](bool isGameShown) { shown.push_back(isGameShown); });
    EXPECT_TRUE(initialisedInCallback);
    social.CoverGame(false);
    social.CoverGame(true);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    social.ActivateApp();
    EXPECT_EQ(social.activateAppCount(), 1);
}

TEST(LocalSocialServiceTest, EmptyCallbacksAreAllowed) {
    LocalSocialService social;
    // With neither callback given, the service has to check before calling: the completion during
    // Init and the cover callback at CoverGame.
    social.Init(nullptr, nullptr);
    social.CoverGame(false);
    EXPECT_TRUE(social.IsInitialized());
}

TEST(ScriptedSocialServiceTest, ByDefaultCompletesAtOnceAndSucceeds) {
    ScriptedSocialService social;
    int completions = 0;
    bool initialisedInCallback = false;
    social.Init(
        [&] {
            ++completions;
            initialisedInCallback = social.IsInitialized();
        },
        nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(initialisedInCallback);
    EXPECT_EQ(social.initCount, 1);
    EXPECT_FALSE(social.initPending());
}

TEST(ScriptedSocialServiceTest, FailingInitialisationStillCallsTheCompletion) {
    ScriptedSocialService social;
    social.failInit = true;
    bool called = false;
    social.Init([&] { called = true; }, nullptr);
    // The completion tells that the attempt is over, not that it succeeded; a caller has to ask
    // IsInitialized for that.
    EXPECT_TRUE(called);
    EXPECT_FALSE(social.IsInitialized());
}

TEST(ScriptedSocialServiceTest, HeldCompletionWaitsForTheTest) {
    ScriptedSocialService social;
    // Makes Init return with its completion still outstanding, so a test can look at the state in
    // between and choose when CompleteInit ends it.
    social.completeAtOnce = false;
    int completions = 0;
    social.Init([&] { ++completions; }, nullptr);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(social.initPending());
    EXPECT_FALSE(social.IsInitialized());
    social.CompleteInit();
    social.CompleteInit();  // nothing is under way any more
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(social.IsInitialized());
}

TEST(ScriptedSocialServiceTest, AlreadyInitialisedAndCoverCallback) {
    ScriptedSocialService social;
    // Makes the service count as initialised with no call to Init, so there is no cover callback
    // yet either.
    social.alreadyInitialized = true;
    EXPECT_TRUE(social.IsInitialized());
    social.ActivateApp();
    EXPECT_EQ(social.activateAppCount, 1);
    EXPECT_FALSE(social.hasCoverCallback());
    social.CoverGame(false);  // nobody to tell yet
    std::vector<bool> shown;
    social.Init(nullptr, [&](bool isGameShown) { shown.push_back(isGameShown); });
    social.CoverGame(false);
    social.CoverGame(true);
    // Two entries, not three: the CoverGame before Init was not kept and passed on later.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

// ---- Vibrators ----

TEST(RecordingVibratorTest, RecordsEveryRequestInOrder) {
    RecordingVibrator vibrator;
    const int64_t pattern[] = {0, 50, 20, 50};
    vibrator.Vibrate(10);
    vibrator.Vibrate(pattern, 2);
    vibrator.Cancel();
    vibrator.Vibrate(100);
    ASSERT_EQ(vibrator.requests().size(), 4u);
    EXPECT_EQ(vibrator.requests()[1].kind, RecordingVibrator::Kind::Pattern);
    // The pattern is recorded with its values and its repeat index, in its place between the other
    // requests.
    EXPECT_EQ(vibrator.requests()[1].pattern, (std::vector<int64_t>{0, 50, 20, 50}));
    EXPECT_EQ(vibrator.requests()[1].repeat, 2);
    EXPECT_EQ(vibrator.requests()[2].kind, RecordingVibrator::Kind::Cancel);
    // Lists the one-shot requests only; the pattern's own times are left out.
    EXPECT_EQ(vibrator.durations(), (std::vector<int64_t>{10, 100}));
    EXPECT_EQ(vibrator.Count(RecordingVibrator::Kind::OneShot), 2);
    vibrator.hasVibrator = false;
    EXPECT_FALSE(vibrator.HasVibrator());
}

TEST(HeadlessVibratorTest, HasNoDeviceAndCountsRequests) {
    HeadlessVibrator vibrator;
    const int64_t pattern[] = {0, 10};
    vibrator.Vibrate(10);
    vibrator.Vibrate(10);
    vibrator.Vibrate(pattern, -1);
    vibrator.Cancel();
    EXPECT_FALSE(vibrator.HasVibrator());
    // Patterns are counted apart from one-shots, so three calls to Vibrate give 2 here and 1
    // below.
    EXPECT_EQ(vibrator.vibrationCount(), 2);
    EXPECT_EQ(vibrator.patternCount(), 1);
    EXPECT_EQ(vibrator.cancelCount(), 1);
}

// ---- Audio devices ----

TEST(SilentAudioDeviceTest, VoicePlaysForTheClipLengthDividedByPitch) {
    struct Case {
        float pitch;
        double playsFor;
    };
    // The sign of the pitch does not change how long a clip lasts: 2 s at -2 takes 1 s, just as at
    // 2.
    const Case cases[] = {{1.0f, 2.0}, {2.0f, 1.0}, {0.5f, 4.0}, {-2.0f, 1.0}};
    for (const Case& c : cases) {
        SilentAudioDevice audio;
        const VoiceId voice = audio.CreateVoice();
        audio.Play(voice, Clip("chest", 2.0), 1.0f, c.pitch, false);
        // Looks 0.01 s before the end and then 0.01 s after it, so rounding at the exact moment of
        // the end cannot decide the test.
        audio.Advance(c.playsFor - 0.01);
        EXPECT_TRUE(audio.IsPlaying(voice)) << "pitch " << c.pitch;
        audio.Advance(0.02);
        EXPECT_FALSE(audio.IsPlaying(voice)) << "pitch " << c.pitch;
    }
}

TEST(SilentAudioDeviceTest, StereoFramesCountOncePerChannelPair) {
    auto clip = Clip("stereo", 1.0, 1000, 2);
    // 2000 samples in two channels are 1000 frames, or 1 s at 1000 Hz; counting samples instead of
    // frames would give 2 s.
    EXPECT_DOUBLE_EQ(SilentAudioDevice::PlaySeconds(*clip, 1.0f), 1.0);
}

TEST(SilentAudioDeviceTest, LoopsAndStillPitchNeverEndStopDoes) {
    SilentAudioDevice audio;
    const VoiceId looping = audio.CreateVoice();
    const VoiceId still = audio.CreateVoice();
    audio.Play(looping, Clip("engine", 0.5), 1.0f, 1.0f, true);
    // At pitch 0 the clip never moves on, so it has no end to reach even though it does not loop.
    audio.Play(still, Clip("engine", 0.5), 1.0f, 0.0f, false);
    audio.Advance(60.0);
    EXPECT_EQ(audio.playingCount(), 2);
    audio.Stop(looping);
    EXPECT_FALSE(audio.IsPlaying(looping));
    EXPECT_TRUE(audio.IsPlaying(still));
}

TEST(SilentAudioDeviceTest, PlayingAgainRestartsAndUnknownVoicesAreIgnored) {
    SilentAudioDevice audio;
    const VoiceId voice = audio.CreateVoice();
    audio.Play(voice, Clip("coin", 1.0), 1.0f, 1.0f, false);
    audio.Advance(0.8);
    audio.Play(voice, Clip("coin", 1.0), 1.0f, 1.0f, false);
    audio.Advance(0.8);
    // 1.6 s have passed since the first play of a 1 s clip; the voice still plays because the
    // second play began it again, 0.8 s ago.
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Play(99, Clip("coin", 1.0), 1.0f, 1.0f, false);
    audio.Stop(0);
    EXPECT_FALSE(audio.IsPlaying(99));
    // Playing on an id that was never handed out must not create a voice.
    EXPECT_EQ(audio.voiceCount(), 1);
}

// A paused voice's clip does not run down: it ends as long after its resume as it had left.
TEST(SilentAudioDeviceTest, APausedVoiceHoldsItsPlaceUntilResumed) {
    SilentAudioDevice audio;
    const VoiceId voice = audio.CreateVoice();
    audio.Play(voice, Clip("coin", 1.0), 1.0f, 1.0f, false);
    audio.Advance(0.6);
    audio.Pause(voice);
    // The clip had 0.4 s left when it was paused, and these 5 s must not count. After the resume,
    // 0.3 s leave it 0.1 s, and the next 0.2 s run it out.
    audio.Advance(5.0);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_TRUE(audio.IsPaused(voice));
    audio.Resume(voice);
    EXPECT_FALSE(audio.IsPaused(voice));
    audio.Advance(0.3);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Advance(0.2);
    EXPECT_FALSE(audio.IsPlaying(voice));
    // Stopped or played again, a paused voice is paused no more.
    audio.Play(voice, Clip("coin", 1.0), 1.0f, 1.0f, false);
    audio.Pause(voice);
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPaused(voice));
    audio.Pause(voice);
    EXPECT_FALSE(audio.IsPaused(voice)) << "nothing plays to pause";
}

TEST(SilentAudioDeviceTest, BrokenClipEndsAtTheNextAdvance) {
    SilentAudioDevice audio;
    const VoiceId voice = audio.CreateVoice();
    audio.Play(voice, Clip("empty", 0.0), 1.0f, 1.0f, false);
    audio.Advance(0.001);
    EXPECT_FALSE(audio.IsPlaying(voice));
    // A rate of 0 gives no length to work out by division, and the helper makes no samples for it
    // either; such a clip has to end, not play for ever.
    audio.Play(voice, Clip("no rate", 1.0, 0), 1.0f, 1.0f, false);
    audio.Advance(0.001);
    EXPECT_FALSE(audio.IsPlaying(voice));
    audio.Play(voice, nullptr, 1.0f, 1.0f, false);
    // Without a clip the voice never starts, so this needs no Advance, unlike the two broken clips
    // above.
    EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST(RecordingAudioDeviceTest, RecordsPlaysAndStopsPerVoice) {
    RecordingAudioDevice audio;
    const VoiceId first = audio.CreateVoice();
    const VoiceId second = audio.CreateVoice();
    EXPECT_NE(first, second);
    audio.Play(second, Clip("Wrong Chest", 1.0), 0.5f, 1.2f, true);
    EXPECT_TRUE(audio.IsPlaying(second));
    EXPECT_FALSE(audio.IsPlaying(first));
    // Ends the play as if the clip had run out: the voice falls silent but no stop is recorded for
    // it, as the last check shows.
    audio.Finish(second);
    EXPECT_FALSE(audio.IsPlaying(second));
    // This voice never played; the request is recorded all the same.
    audio.Stop(first);
    ASSERT_EQ(audio.plays().size(), 1u);
    EXPECT_EQ(audio.plays()[0].voice, second);
    EXPECT_EQ(audio.plays()[0].clipName, "Wrong Chest");
    EXPECT_EQ(audio.plays()[0].volume, 0.5f);
    EXPECT_EQ(audio.plays()[0].pitch, 1.2f);
    EXPECT_TRUE(audio.plays()[0].loop);
    EXPECT_EQ(audio.stops(), (std::vector<VoiceId>{first}));
}

// ---- Audio source ----

class AudioSourceTest : public SceneTest {
protected:
    void SetUp() override {
        object = &Create("speaker");
        source = &object->AddComponent<AudioSource>();
        source->clip = Clip("Taking Coins", 1.0);
        Load();
    }

    // Both point at what Create and AddComponent returned by reference; the fixture never deletes
    // them.
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayAsksForOneVoiceAndRestartsOnIt) {
    // A voice is asked for at the first Play and not when the source is made; later plays go to
    // that same voice.
    EXPECT_EQ(world.audio.voiceCount(), 0);
    source->volume = 0.4f;
    source->pitch = 1.5f;
    source->loop = true;
    source->Play();
    // The settings are read at each Play, so the new volume shows in the second play while the
    // record of the first keeps 0.4.
    source->volume = 0.9f;
    source->Play();
    EXPECT_EQ(world.audio.voiceCount(), 1);
    ASSERT_EQ(world.audio.plays().size(), 2u);
    const auto& first = world.audio.plays()[0];
    EXPECT_EQ(first.clipName, "Taking Coins");
    EXPECT_EQ(first.volume, 0.4f);
    EXPECT_EQ(first.pitch, 1.5f);
    EXPECT_TRUE(first.loop);
    EXPECT_EQ(world.audio.plays()[1].voice, first.voice);
    EXPECT_EQ(world.audio.plays()[1].volume, 0.9f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopAndSwitchingOffEndThePlay) {
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // One stop comes from Stop itself and one from switching the object off, which has to silence
    // the device's voice and not just the source's own answer.
    EXPECT_EQ(world.audio.stops().size(), 2u);
}

TEST_F(AudioSourceTest, InactiveSourceWarnsAndStaysSilent) {
    source->SetEnabled(false);
    source->Play();
    EXPECT_TRUE(world.audio.plays().empty());
    // The warning names the object, so that the silent source can be found.
    EXPECT_TRUE(world.log.Contains("speaker"));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    source->clip = nullptr;
    source->Play();
    EXPECT_TRUE(world.audio.plays().empty());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, CloneKeepsSettingsButGetsItsOwnVoice) {
    source->pitch = 2.0f;
    source->Play();
    // Copied while the original plays. Had the copy taken over the voice id as well, its Play
    // would cut into the original's sound instead of asking for a second voice.
    GameObject& copy = *runtime.scene().Instantiate(*object);
    AudioSource* cloned = copy.GetComponent<AudioSource>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_FALSE(cloned->isPlaying());
    cloned->Play();
    EXPECT_EQ(world.audio.voiceCount(), 2);
    EXPECT_EQ(world.audio.plays().back().pitch, 2.0f);
    EXPECT_NE(world.audio.plays().back().voice, world.audio.plays().front().voice);
}

}  // namespace
}  // namespace tarnwick

namespace tarnwick {
namespace {

TEST(VirtualClockTest, StartsWhereToldAndMovesOnlyWithPolledFrameTime) {
    VirtualClock clock(ManualClock::kDefaultUtcTicks);
    // Local time equals the starting UTC time, so this clock begins with no zone offset.
    EXPECT_EQ(clock.LocalNowTicks(), ManualClock::kDefaultUtcTicks);
    // 3600 frames of 1/60 s make 60 s, or 600,000,000 ticks. The margin is 100 ticks a frame,
    // 360,000 in all, which is 0.036 s; one frame is about 166,666.7 ticks, so dropping the
    // fraction each time would cost only some 2,400.
    for (int i = 0; i < 3600; ++i)
        clock.Poll(1.0f / 60.0f);
    // A minute of 1/60 s frames, to within the float rounding of the frame time.
    EXPECT_NEAR(static_cast<double>(clock.LocalNowTicks() - ManualClock::kDefaultUtcTicks),
                60.0 * kTicksPerSecond, 100.0 * 3600);
    // A frame time of zero or less leaves the clock where it is, so it never runs backwards.
    int64_t before = clock.UtcNowTicks();
    clock.Poll(0.0f);
    clock.Poll(-1.0f);
    EXPECT_EQ(clock.UtcNowTicks(), before);
}

}  // namespace
}  // namespace tarnwick
