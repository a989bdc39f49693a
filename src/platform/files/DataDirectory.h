#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tarnwick {

// The folder that keeps the game's files between runs: "$XDG_DATA_HOME/tarnwick", or
// "$HOME/.local/share/tarnwick" when XDG_DATA_HOME is unset, empty or not an absolute path.
class DataDirectory {
public:
    // From the two environment values, std::nullopt standing for unset. Without a usable
    // home either, the folder is "tarnwick" in the working directory.
    static std::filesystem::path Resolve(std::optional<std::string_view> xdgDataHome,
                                         std::optional<std::string_view> home);
    // From this process's environment; a missing HOME falls back to the user's home in the
    // password database.
    static std::filesystem::path FromEnvironment();

    static std::filesystem::path SettingsFile(const std::filesystem::path& folder) {
        return folder / "settings.db";
    }
    static std::filesystem::path AnalyticsFile(const std::filesystem::path& folder) {
        return folder / "analytics.jsonl";
    }
};

}  // namespace tarnwick
