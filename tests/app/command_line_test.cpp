/*
 * Checks how argument lists become a CommandLine: which values are taken, which are refused and
 * how the error reads. CommandLine::Parse gives back either a filled line or an empty optional
 * with an error text, so accepted input is checked field by field and refused input by its text,
 * mainly through Refusal. The first group covers single flags and their ranges. The later ones
 * cover autoplay with a start time, recording and replay, and the tour, where one flag rules out
 * others.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "app/CommandLine.h"
#include "platform/services/Clock.h"
#include "support/NastyText.h"

namespace tarnwick {
namespace {

using ::testing::HasSubstr;

// The error of a command line that must be refused.
std::string Refusal(const std::vector<std::string>& arguments) {
    // A line that is accepted by mistake fails the test here but does not stop it; the caller then
    // compares whatever text the error holds.
    std::string error;
    std::optional<CommandLine> line = CommandLine::Parse(arguments, error);
    EXPECT_FALSE(line.has_value());
    return error;
}

TEST(CommandLineTest, NumbersAtTheEdgesOfTheirRangesAreTaken) {
    std::string error;
    // 18446744073709551615 is 2^64 - 1, the largest seed a 64-bit unsigned number can hold; the
    // refusals below try the next number up.
    auto line = CommandLine::Parse({"--frames", "0", "--seed", "18446744073709551615"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->frames, 0);
    EXPECT_EQ(line->seed, UINT64_MAX);

    line = CommandLine::Parse({"--frames", std::to_string(CommandLine::kMostFrames), "--seed", "0"},
                              error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->frames, CommandLine::kMostFrames);
    EXPECT_EQ(line->seed, 0u);
}

TEST(CommandLineTest, PathsMayStartWithADotOrBeADash) {
    std::string error;
    // A leading "./" lets a file name that begins with a dash pass as a value, and a lone "-"
    // counts as a value too, not as a flag.
    auto line = CommandLine::Parse({"--settings", "./-odd.db", "--analytics", "-"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->settingsPath, "./-odd.db");
    EXPECT_EQ(line->analyticsPath, "-");
    // A path that was not given stays empty, which is why an empty path on the command line is
    // refused rather than stored.
    EXPECT_EQ(line->screenshotPath, "");

    line = CommandLine::Parse({"--screenshot", "./-frame 12.png", "--frames", "12"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->screenshotPath, "./-frame 12.png");
    EXPECT_EQ(line->frames, 12);
}

TEST(CommandLineTest, RefusalsNameTheFlagAndWhatIsWrong) {
    struct Case {
        // The complaint need only be a part of the error, so an entry can give just the piece that
        // matters to it.
        std::vector<std::string> arguments;
        const char* complaint;
    };
    // Appended in place: GCC's Release build warns of a false overlap for a chain of "+".
    std::string frames = "--frames takes a whole number from 0 to ";
    // The cases keep plain pointers into these two strings, so both must be complete before the
    // table is built and stay unchanged while it is used.
    frames.append(std::to_string(CommandLine::kMostFrames)).append(", not ");
    const std::string seeds = "--seed takes a whole number from 0 to 18446744073709551615, not ";
    // A value that looks like a flag is refused before it is read: "--settings --frames 5" must
    // not take "--frames" as a file name. "-1" is different, as it gets as far as the number check
    // and is refused for its range. Numbers are tried one past the top, far too long for 64 bits,
    // with a fraction, with a plus sign and empty.
    const Case cases[] = {
        {{"--settings", "--frames", "5"}, "--settings needs a value, not the flag '--frames'"},
        {{"--assets", "-h"}, "--assets needs a value, not the flag '-h'"},
        {{"--frames", "--headless"}, "--frames needs a value, not the flag '--headless'"},
        {{"--seed", "--seed", "4"}, "--seed needs a value, not the flag '--seed'"},
        {{"--frames", "-1"}, "not '-1'"},
        {{"--frames", std::to_string(CommandLine::kMostFrames + 1)}, frames.c_str()},
        {{"--frames", "99999999999999999999999"}, frames.c_str()},
        {{"--frames", "ten"}, "not 'ten'"},
        {{"--seed", "18446744073709551616"}, seeds.c_str()},
        {{"--seed", "-1"}, seeds.c_str()},
        {{"--seed", "1.5"}, "not '1.5'"},
        {{"--seed", "+3"}, "not '+3'"},
        {{"--frames", ""}, "not ''"},
        {{"--analytics", ""}, "--analytics needs a path"},
        {{"--screenshot", ""}, "--screenshot needs a path"},
        {{"--screenshot", "--frames", "3"}, "--screenshot needs a value, not the flag '--frames'"},
        {{"--headless", "--screenshot", "a.png"},
         "--screenshot draws the game, so it cannot run --headless"},
        {{"--settings"}, "--settings needs a value"},
        {{"--window"}, "unknown option '--window'"},
    };
    for (const Case& c : cases) {
        // Some cases hold a single argument, so the second is looked up only when it exists.
        SCOPED_TRACE(c.arguments.front() + " " + (c.arguments.size() > 1 ? c.arguments[1] : ""));
        EXPECT_THAT(Refusal(c.arguments), HasSubstr(c.complaint));
    }
}

TEST(CommandLineTest, NastyValuesComeBackAsOneShortSafeLine) {
    for (const NastyText& nasty : NastyTexts()) {
        SCOPED_TRACE(nasty.name);
        // The nasty text is tried as a frame count, as a seed and as an option of its own, since
        // all three refusals quote what was typed back to the user.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"--frames", nasty.text},
              std::vector<std::string>{"--seed", nasty.text},
              std::vector<std::string>{nasty.text}}) {
            const std::string error = Refusal(arguments);
            // The error must stay on one line of limited length however long the input is; the
            // failure message is cut to 300 characters for the same reason.
            EXPECT_TRUE(IsOneSafeLine(error, 320)) << error.substr(0, 300);
        }
    }
}

TEST(CommandLineTest, UsageNamesEachRange) {
    // The limit is built from kMostFrames, so changing the constant without the help text
    // following it fails here.
    EXPECT_THAT(CommandLine::Usage(),
                HasSubstr("0 to " + std::to_string(CommandLine::kMostFrames)));
    EXPECT_THAT(CommandLine::Usage(), HasSubstr("0 to 2^64-1"));
}

}  // namespace
}  // namespace tarnwick

namespace tarnwick {
namespace {

TEST(CommandLineAutoplayTest, TakesLevelsAndALocalStartTime) {
    std::string error;
    auto line =
        CommandLine::Parse({"--autoplay", "3", "--start-time", "2027-02-28T23:59:59"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->autoplay, 3);
    // The parsed ticks are compared with ParseLocalTime, and the next three checks pin that
    // function down: one second into year 1 is exactly kTicksPerSecond, so ticks count from the
    // start of that year, and one day later is 86,400 seconds more.
    EXPECT_EQ(line->startTicks, CommandLine::ParseLocalTime("2027-02-28T23:59:59"));
    EXPECT_EQ(CommandLine::ParseLocalTime("2026-01-01T12:00:00"), CommandLine::kDefaultStartTicks);
    EXPECT_EQ(*CommandLine::ParseLocalTime("0001-01-01T00:00:01"), kTicksPerSecond);
    EXPECT_EQ(*CommandLine::ParseLocalTime("2026-01-02T12:00:00") - CommandLine::kDefaultStartTicks,
              86'400 * kTicksPerSecond);

    line = CommandLine::Parse({}, error);
    EXPECT_FALSE(line->autoplay);
    EXPECT_EQ(line->startTicks, CommandLine::kDefaultStartTicks);
}

TEST(CommandLineAutoplayTest, RefusesLevelsAndTimesOutOfRange) {
    // Besides level counts out of range or not numeric, these are a day February does not have, a
    // space in place of the "T", hour 24, year 0 and a month and day without their leading zeros.
    const std::vector<std::vector<std::string>> wrong = {
        {"--autoplay", "0"},
        {"--autoplay", "1000001"},
        {"--autoplay", "many"},
        {"--start-time", "2026-02-30T12:00:00"},
        {"--start-time", "2026-01-01 12:00:00"},
        {"--start-time", "2026-01-01T24:00:00"},
        {"--start-time", "0000-01-01T00:00:00"},
        {"--start-time", "2026-1-1T12:00:00"},
    };
    for (const auto& arguments : wrong) {
        SCOPED_TRACE(arguments[1]);
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(arguments, error));
        // The error has to open with the flag at fault, for example "--autoplay takes", and hold
        // no line break.
        EXPECT_THAT(error, ::testing::StartsWith(arguments[0] + " takes"));
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace tarnwick

namespace tarnwick {
namespace {

TEST(CommandLineRecordingTest, TakesTheFilesAndWhetherAStartTimeWasGiven) {
    std::string error;
    auto line = CommandLine::Parse({"--record", "bug.rec", "--autoplay", "2"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->recordPath, "bug.rec");
    EXPECT_FALSE(line->startTimeGiven);
    // This time equals the default start time, so startTicks alone could not tell whether it was
    // given; startTimeGiven has to record that the flag was there.
    line =
        CommandLine::Parse({"--record", "bug.rec", "--start-time", "2026-01-01T12:00:00"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->startTimeGiven);
    line =
        CommandLine::Parse({"--replay", "bug.rec", "--settings", "copy.db", "--log-events"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->replayPath, "bug.rec");
    EXPECT_EQ(line->settingsPath, "copy.db");
}

TEST(CommandLineRecordingTest, AReplayRefusesWhatItTakesFromTheRecording) {
    // Each flag gets a value that is valid for it, so the refusal can come only from its meeting
    // --replay. Both orders are tried because the answer must not depend on which flag is read
    // first.
    for (const char* flag : {"--record", "--autoplay", "--seed", "--start-time", "--frames"}) {
        SCOPED_TRACE(flag);
        const std::string value = std::string(flag) == "--start-time" ? "2026-01-01T12:00:00"
                                  : std::string(flag) == "--record"   ? "again.rec"
                                                                      : "3";
        for (const auto& arguments : std::vector<std::vector<std::string>>{
                 {"--replay", "bug.rec", flag, value}, {flag, value, "--replay", "bug.rec"}}) {
            EXPECT_EQ(Refusal(arguments),
                      std::string("--replay plays the recording's own input, seed, start time "
                                  "and frames, so it takes no ") +
                          flag);
        }
    }
    // Here --record stands where the file name belongs, so the missing value is reported, not the
    // clash of the two flags.
    EXPECT_EQ(Refusal({"--replay", "--record", "x.rec"}),
              "--replay needs a value, not the flag '--record'");
    EXPECT_EQ(Refusal({"--record", ""}), "--record needs a path");
}

// The tour plays a fresh game of its own: nothing that would choose its store, its input or
// its frames is taken; its seed and content folder are.
TEST(CommandLineTourTest, ATourRefusesWhatWouldTouchThePlayersFilesOrItsOwnPlay) {
    for (const char* flag : {"--headless", "--settings", "--analytics", "--autoplay", "--frames",
                             "--screenshot", "--record"}) {
        SCOPED_TRACE(flag);
        std::vector<std::string> arguments{"--tour", "pictures", flag};
        // --headless takes no value, so a "3" after it would be an argument of its own and could
        // change the error.
        if (std::string(flag) != "--headless") arguments.push_back("3");
        EXPECT_EQ(Refusal(arguments),
                  std::string("--tour plays a fresh game of its own, off screen, on settings it "
                              "throws away, so it takes no ") +
                      flag);
    }
    std::string error;
    std::optional<CommandLine> line =
        CommandLine::Parse({"--tour", "pictures", "--seed", "7", "--assets", "content"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->tourPath, "pictures");
    EXPECT_EQ(line->seed, 7u);
    // The bot plays on a tour even though --autoplay was not given, and could not have been.
    EXPECT_TRUE(line->botPlays());
    EXPECT_EQ(Refusal({"--tour", ""}), "--tour needs a path");
}

}  // namespace
}  // namespace tarnwick
