#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// What the player or a script asked of the program on its command line.
struct CommandLine {
    // About 46 hours of play at 60 frames a second: longer than any soak run, short enough
    // that a typo with extra digits does not keep a headless run going for weeks.
    static constexpr int64_t kMostFrames = 10'000'000;
    static constexpr int kMostLevels = 1'000'000;
    // 2026-01-01T12:00:00 in 100 ns ticks since 0001-01-01: where an autoplay run's clock starts.
    static constexpr int64_t kDefaultStartTicks = 639'028'656'000'000'000;

    bool help = false;
    bool headless = false;
    std::optional<int64_t> frames;
    uint64_t seed = 1;
    std::string settingsPath;
    std::string analyticsPath;
    std::string assetsPath;
    // Checks this content folder instead of running the game.
    std::string checkContentPath;
    // Draws the garage's pictures of the cars into this folder instead of running the game.
    std::string carPicturesPath;
    bool logEvents = false;
    // A bot plays this many levels by touches, headless, on a virtual clock.
    std::optional<int> autoplay;
    // The local time the virtual clock starts at, in ticks (see kDefaultStartTicks).
    int64_t startTicks = kDefaultStartTicks;
    // Where the frame after `frames` is written as a PNG, drawn off screen; empty for none.
    std::string screenshotPath;
    bool startTimeGiven = false;
    // Where the session's input is recorded, and the recording a replay plays back; empty for
    // none.
    std::string recordPath;
    std::string replayPath;
    // Where the tour of every screen writes its pictures; empty for none.
    std::string tourPath;

    // A bot plays, by touches on its script, on a virtual clock: --autoplay or --tour.
    bool botPlays() const { return autoplay.has_value() || !tourPath.empty(); }
    // Not a flag: set for the bot's headless level that stands in for a window that cannot
    // open. It plays on a store in memory and sends analytics nowhere, whatever files were
    // named, so the player's own save is never played on by anyone but them.
    bool throwawaySave = false;

    // Parses the arguments after the program name. On a bad argument, returns nothing and
    // sets error to one line that names it. A flag that takes a value never takes another
    // flag as it; numbers outside their range are refused with the range named.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments,
                                            std::string& error);
    static std::string Usage();
    // "YYYY-MM-DDTHH:MM:SS" as local ticks; nothing for any other text or an impossible date.
    static std::optional<int64_t> ParseLocalTime(const std::string& text);
};

}  // namespace tarnwick
