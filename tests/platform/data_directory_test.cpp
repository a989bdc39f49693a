/*
 * Checks where the game keeps its data: an absolute XDG_DATA_HOME wins, then an absolute HOME with
 * .local/share added, and failing both a plain relative folder. The rule is tested on values
 * passed in, so those cases don't depend on the machine; the last test alone reads the real
 * environment.
 */
#include <optional>
#include <string_view>

#include <gmock/gmock.h>

#include "platform/files/DataDirectory.h"

namespace tarnwick {
namespace {

// The optionals keep an unset variable apart from an empty one, though both must lead to the same
// folder.
struct Environment {
    std::optional<std::string_view> xdgDataHome;
    std::optional<std::string_view> home;
    const char* folder;
};

TEST(DataDirectoryTest, FollowsXdgDataHomeThenHome) {
    const Environment cases[] = {
        {"/data", "/home/ann", "/data/tarnwick"},
        {"/data/", "/home/ann", "/data/tarnwick"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/tarnwick"},
        {"", "/home/ann", "/home/ann/.local/share/tarnwick"},
        // Relative values are not to be trusted: they would follow the working directory.
        {"relative/data", "/home/ann", "/home/ann/.local/share/tarnwick"},
        {"/data", std::nullopt, "/data/tarnwick"},
        {std::nullopt, std::nullopt, "tarnwick"},
        {"", "", "tarnwick"},
        {std::nullopt, "relative-home", "tarnwick"},
    };
    for (const Environment& environment : cases) {
        EXPECT_EQ(DataDirectory::Resolve(environment.xdgDataHome, environment.home),
                  std::filesystem::path(environment.folder))
            << "XDG_DATA_HOME=" << environment.xdgDataHome.value_or("(unset)")
            << " HOME=" << environment.home.value_or("(unset)");
    }
}

TEST(DataDirectoryTest, NamesTheFilesInTheFolder) {
    std::filesystem::path folder = "/home/ann/.local/share/tarnwick";
    EXPECT_EQ(DataDirectory::SettingsFile(folder), "/home/ann/.local/share/tarnwick/settings.db");
    EXPECT_EQ(DataDirectory::AnalyticsFile(folder),
              "/home/ann/.local/share/tarnwick/analytics.jsonl");
}

TEST(DataDirectoryTest, TheProcessEnvironmentGivesAnAbsoluteFolderNamedForTheGame) {
    // Needs an absolute XDG_DATA_HOME or HOME in the test's own process, as the last resort above,
    // "tarnwick", is relative.
    std::filesystem::path folder = DataDirectory::FromEnvironment();
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_EQ(folder.filename(), "tarnwick");
}

}  // namespace
}  // namespace tarnwick
