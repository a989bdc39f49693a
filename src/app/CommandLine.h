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

    bool help = false;
    bool headless = false;
    std::optional<int64_t> frames;
    uint64_t seed = 1;
    std::string settingsPath;
    std::string analyticsPath;
    std::string assetsPath;
    bool logEvents = false;

    // Parses the arguments after the program name. On a bad argument, returns nothing and
    // sets error to one line that names it. A flag that takes a value never takes another
    // flag as it; numbers outside their range are refused with the range named.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments,
                                            std::string& error);
    static std::string Usage();
};

}  // namespace tarnwick
