#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tarnwick {

// Where the player's pictures of the game go: "Tarnwick" in their pictures folder. That is
// $XDG_PICTURES_DIR when set; else the XDG_PICTURES_DIR line of their user-dirs file
// ($XDG_CONFIG_HOME/user-dirs.dirs, or ~/.config/user-dirs.dirs), $HOME expanded; else
// ~/Pictures. Relative or empty values are passed over, as they would put pictures wherever
// the game happened to start.
class PicturesFolder {
public:
    static constexpr std::string_view kFolder = "Tarnwick";

    // From the environment's values, std::nullopt standing for unset. Without a usable home,
    // the folder is "Tarnwick" in the working directory.
    static std::filesystem::path Resolve(std::optional<std::string_view> xdgPicturesDir,
                                         std::optional<std::string_view> xdgConfigHome,
                                         std::optional<std::string_view> home);
    static std::filesystem::path FromEnvironment();

    // The pictures folder a user-dirs file's text names, "$HOME" expanded; nothing when it
    // names none usable.
    static std::optional<std::filesystem::path> FromUserDirs(std::string_view text,
                                                             std::string_view home);
};

}  // namespace tarnwick
