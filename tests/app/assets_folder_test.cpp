/*
 * Checks which assets folder a program's path leads to, on temporary directory trees. A
 * share/tarnwick next to the program's bin wins, and otherwise the answer is TARNWICK_ASSETS_DIR.
 */
#include "SourceAssets.h"
#include "app/AssetsFolder.h"

#include <fstream>

#include <gmock/gmock.h>

#include "support/TempDirectory.h"

namespace tarnwick {
namespace {

TEST(AssetsFolderTest, AnInstalledProgramTakesTheShareFolderBesideItsOwn) {
    TempDirectory prefix;
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share/tarnwick");
    std::ofstream(prefix / "bin/tarnwick") << "";
    EXPECT_EQ(AssetsFolder::For(prefix / "bin/tarnwick"), prefix / "share/tarnwick");
}

TEST(AssetsFolderTest, WithoutAnInstalledFolderTheBuiltAssetsAreUsed) {
    TempDirectory build;
    std::filesystem::create_directories(build / "share");  // not share/tarnwick
    // For build/release/tarnwick the share folder sits where an installed one would, yet holds no
    // tarnwick, so it must not match.
    const std::filesystem::path cases[] = {build / "release/tarnwick", build / "tarnwick", {}};
    for (const std::filesystem::path& program : cases) {
        SCOPED_TRACE(program.string());
        EXPECT_EQ(AssetsFolder::For(program), std::filesystem::path(TARNWICK_ASSETS_DIR));
    }
}

}  // namespace
}  // namespace tarnwick
