#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// What the player or a script asked of the program on its command line.
struct CommandLine {
    bool help = false;
    bool headless = false;
    std::optional<int64_t> frames;
    uint64_t seed = 1;
    std::string settingsPath;
    std::string analyticsPath;
    std::string assetsPath;
    bool logEvents = false;

    // Parses the arguments after the program name. On a bad argument, returns nothing and
    // sets error to one line that names it.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments,
                                            std::string& error);
    static std::string Usage();
};

}  // namespace tarnwick
