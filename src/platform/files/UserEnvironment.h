#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tarnwick {

// What the folders the game keeps its files in are found from: the process's environment and
// the user's home.
class UserEnvironment {
public:
    // The variable's value; nothing when it is unset.
    static std::optional<std::string_view> Variable(const char* name);
    // The value as a path, when it is one the game may trust: set, not empty and absolute (a
    // relative one would follow wherever the game happened to be started).
    static std::optional<std::filesystem::path> AbsolutePath(std::optional<std::string_view> value);
    // $HOME, or the user's home in the password database when that is unset or not absolute.
    static std::optional<std::string_view> Home();
};

}  // namespace tarnwick
