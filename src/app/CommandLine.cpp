/*
 * Reads the program's arguments into a CommandLine, or answers nothing with a one-line error.
 * Parse goes through them once from left to right, setting the plain switches itself and handing
 * flags with a value to ApplyValue, which checks the text and stores it. Rules between flags wait
 * until the loop is over, since flags may come in any order. For those rules Parse keeps the list
 * of flags given, because the stored fields alone do not tell a default from a value that was
 * typed.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "platform/services/Clock.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace {

// Succeeds when the whole text is one number that fits the type: "12" passes, while "12x", " 12",
// "+12" and an empty text fail. The number may have been written even on failure, as with "12x",
// which leaves 12 behind, so callers must go by the answer.
template <class Number>
bool ParseNumber(const std::string& text, Number& number) {
    auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number);
    return problem == std::errc() && end == text.data() + text.size();
}

// A new flag with a value needs a line here and a branch in ApplyValue. Listed here alone, it
// would fall through to the last branch there and be stored as the assets path.
bool TakesValue(const std::string& flag) {
    return flag == "--frames" || flag == "--seed" || flag == "--settings" ||
           flag == "--analytics" || flag == "--assets" || flag == "--autoplay" ||
           flag == "--start-time" || flag == "--screenshot" || flag == "--check-content" ||
           flag == "--render-car-pictures" || flag == "--record" || flag == "--replay" ||
           flag == "--tour";
}

// "-x" and "--x" are flags; "-" and negative numbers are values. A path that starts with a
// dash is written "./-name".
bool LooksLikeFlag(const std::string& text) {
    // The length test guards text[1] and lets "-" through as a value. Because "-5" is a value too,
    // "--frames -5" gets the range error and not the one about a missing value.
    return text.size() > 1 && text[0] == '-' && (text[1] < '0' || text[1] > '9');
}

std::string RangeError(const std::string& flag, const std::string& range, const std::string& text) {
    return flag + " takes a whole number from " + range + ", not " + MessageText::Quoted(text);
}

// Stores the value of a flag that takes one; answers false with the error set.
bool ApplyValue(CommandLine& line, const std::string& flag, const std::string& text,
                std::string& error) {
    if (flag == "--frames") {
        // Parsed into a local first, so the line keeps its old frames until the range is checked.
        // A number too large for the type fails in ParseNumber and gets the same range error.
        int64_t frames = 0;
        if (ParseNumber(text, frames) && frames >= 0 && frames <= CommandLine::kMostFrames) {
            line.frames = frames;
            return true;
        }
        error = RangeError(flag, "0 to " + std::to_string(CommandLine::kMostFrames), text);
        return false;
    }
    if (flag == "--seed") {
        // Needs no range test of its own, since the parser refuses whatever the seed's type cannot
        // hold.
        if (ParseNumber(text, line.seed)) return true;
        error = RangeError(flag, "0 to " + std::to_string(UINT64_MAX), text);
        return false;
    }
    if (flag == "--autoplay") {
        int levels = 0;
        if (ParseNumber(text, levels) && levels >= 1 && levels <= CommandLine::kMostLevels) {
            line.autoplay = levels;
            return true;
        }
        error = RangeError(flag, "1 to " + std::to_string(CommandLine::kMostLevels), text);
        return false;
    }
    if (flag == "--start-time") {
        if (std::optional<int64_t> ticks = CommandLine::ParseLocalTime(text)) {
            line.startTicks = *ticks;
            // Recorded beside the ticks, so a time that was typed can be told from one left at its
            // default.
            line.startTimeGiven = true;
            return true;
        }
        error = "--start-time takes a local time as YYYY-MM-DDTHH:MM:SS (years 1 to 9999), not " +
                MessageText::Quoted(text);
        return false;
    }
    // The flags left at this point take paths. An empty one must be refused, because an empty path
    // field is how Parse and Conflict recognise a flag that was not given.
    if (text.empty()) {
        error = flag + " needs a path";
        return false;
    }
    if (flag == "--settings") {
        line.settingsPath = text;
    } else if (flag == "--screenshot") {
        line.screenshotPath = text;
    } else if (flag == "--record") {
        line.recordPath = text;
    } else if (flag == "--replay") {
        line.replayPath = text;
    } else if (flag == "--analytics") {
        line.analyticsPath = text;
    } else if (flag == "--check-content") {
        line.checkContentPath = text;
    } else if (flag == "--render-car-pictures") {
        line.carPicturesPath = text;
    } else if (flag == "--tour") {
        line.tourPath = text;
    } else {
        line.assetsPath = text;
    }
    return true;
}

// The first of the flags that was given, as the end of the line that refuses it; empty for
// none.
std::string Refused(const std::vector<std::string>& given, std::initializer_list<const char*> flags,
                    const std::string& why) {
    // The order of the refused list decides which flag is named, not the order typed: "--replay a
    // --frames 5 --seed 2" is refused for --seed, which stands before --frames in the list.
    for (const char* flag : flags) {
        if (std::find(given.begin(), given.end(), flag) != given.end()) return why + flag;
    }
    return {};
}

// A replay takes what its session started from out of the recording, and a tour plays a game of
// its own on a store it throws away; a flag that would set either again is refused rather than
// ignored.
std::string Conflict(const CommandLine& line, const std::vector<std::string>& given) {
    if (!line.replayPath.empty()) {
        // --headless and --settings are not listed, as a replay may run with either; the usage
        // text describes both.
        return Refused(given, {"--record", "--autoplay", "--seed", "--start-time", "--frames"},
                       "--replay plays the recording's own input, seed, start time and frames, "
                       "so it takes no ");
    }
    if (!line.tourPath.empty()) {
        return Refused(given,
                       {"--headless", "--settings", "--analytics", "--autoplay", "--frames",
                        "--screenshot", "--record"},
                       "--tour plays a fresh game of its own, off screen, on settings it throws "
                       "away, so it takes no ");
    }
    return {};
}

}  // namespace

// The limits and defaults in this text are typed by hand, while ApplyValue checks against
// kMostFrames and kMostLevels, so a change to either constant must be made here too.
std::string CommandLine::Usage() {
    return "usage: tarnwick [options]\n"
           "  --help             show this text and exit\n"
           "  --headless         run without a window\n"
           "  --frames N         run N frames, then exit (0 to 10000000; headless default 600,\n"
           "                     a window runs until it is closed)\n"
           "  --seed S           seed of the game's random source (0 to 2^64-1, default 1)\n"
           "  --settings PATH    settings database (default $XDG_DATA_HOME/tarnwick/settings.db)\n"
           "  --analytics PATH   analytics JSON-lines file (default "
           "$XDG_DATA_HOME/tarnwick/analytics.jsonl)\n"
           "  --assets DIR       the game's content folder (default: ../share/tarnwick beside "
           "the\n"
           "                     program when installed, else the assets/ it was built with)\n"
           "  --check-content DIR\n"
           "                     check a content folder without starting the game: one line\n"
           "                     per fault, naming its file and field; exit code 1 on any\n"
           "  --render-car-pictures DIR\n"
           "                     draw each car of the content in primer on its base, off screen,\n"
           "                     as DIR/<car> Garage.png (what `make content` does) and exit\n"
           "  --log-events       print every bus event as it is raised: payload type, a tab, the "
           "name\n"
           "  --autoplay N       a bot plays N levels by touches, headless (1 to 1000000); one "
           "line\n"
           "                     per level and a summary go to stderr\n"
           "  --start-time T     local time an autoplay run's clock starts at, as\n"
           "                     YYYY-MM-DDTHH:MM:SS (default 2026-01-01T12:00:00)\n"
           "  --screenshot FILE  draw the frame after --frames frames of 1/60 s (default 600)\n"
           "                     off screen, 540 x 960, write it to FILE as a PNG and exit\n"
           "  --record FILE      write the session's input, frame times, seed, start time,\n"
           "                     starting settings and content version to FILE (the clock then\n"
           "                     runs on frame times, from --start-time, else the autoplay's\n"
           "                     start or now)\n"
           "  --replay FILE      play a recording back exactly, in the window or --headless,\n"
           "                     from its own settings (in memory, or in a new --settings file)\n"
           "  --tour DIR         a bot plays a fresh game through every screen, off screen, on\n"
           "                     settings in memory, writes a 540 x 960 picture of each state\n"
           "                     as DIR/NN <state>.png and says on stderr, a line each, what\n"
           "                     the layout checks find on it, then exits\n";
}

std::optional<int64_t> CommandLine::ParseLocalTime(const std::string& text) {
    // Exactly "YYYY-MM-DDTHH:MM:SS", digits where digits belong.
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
    // Equal lengths make every index of the loop below valid in both texts.
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        // A 'd' in the shape stands for any digit; the dashes, the colons and the capital T must
        // match themselves.
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    // The result of from_chars can go unread: the shape check has shown that each range holds
    // digits alone, and four digits at most cannot overflow an int. Leading zeros are harmless, so
    // "08" reads as 8.
    auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        std::from_chars(text.data() + at, text.data() + at + length, value);
        return value;
    };
    using namespace std::chrono;
    year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                        day{static_cast<unsigned>(number(8, 2))}};
    int hours = number(11, 2), minutes = number(14, 2), seconds = number(17, 2);
    // The shape lets through numbers that are no date or time. date.ok() refuses a month 13 or
    // 2023-02-29, but the calendar type accepts year 0, hence the separate test. A second of 60 is
    // refused too. No lower bounds are needed for the time, as the shape has no room for a minus
    // sign.
    if (!date.ok() || int(date.year()) < 1 || hours > 23 || minutes > 59 || seconds > 59) {
        return std::nullopt;
    }
    // Days since 0001-01-01 by the proleptic Gregorian calendar the ticks count in.
    int64_t days = (sys_days{date} - sys_days{year{1} / January / 1}).count();
    // Goes from days to hours, minutes and seconds, then to ticks. For 0001-01-02T01:02:03, days
    // is 1, which gives 25 hours, 1502 minutes and 90120 seconds; the last 3 are added as ticks of
    // their own, making 90123 seconds' worth.
    return ((days * 24 + hours) * 60 + minutes) * 60 * kTicksPerSecond + seconds * kTicksPerSecond;
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments,
                                              std::string& error) {
    CommandLine line;
    std::vector<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Holds flags and not their values, as the loop steps over a value once it is used. A flag
        // given twice is listed twice, and for one with a value the later value wins.
        given.push_back(flag);
        if (flag == "--help" || flag == "-h") {
            // Reading goes on after --help, so a faulty option behind it still makes the parse
            // fail.
            line.help = true;
        } else if (flag == "--headless") {
            line.headless = true;
        } else if (flag == "--log-events") {
            line.logEvents = true;
        } else if (!TakesValue(flag)) {
            error = "unknown option " + MessageText::Quoted(flag) + " (see --help)";
            return std::nullopt;
        } else if (i + 1 >= arguments.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        } else if (LooksLikeFlag(arguments[i + 1])) {
            error = flag + " needs a value, not the flag " + MessageText::Quoted(arguments[i + 1]);
            return std::nullopt;
        } else if (!ApplyValue(line, flag, arguments[++i], error)) {
            return std::nullopt;
        }
    }
    // Tested after the loop so that it holds whichever of the two flags came first.
    if (line.headless && !line.screenshotPath.empty()) {
        error = "--screenshot draws the game, so it cannot run --headless";
        return std::nullopt;
    }
    // The assignment also clears whatever text the caller's error held before, so a successful
    // parse leaves it empty.
    error = Conflict(line, given);
    if (!error.empty()) return std::nullopt;
    return line;
}

}  // namespace tarnwick
