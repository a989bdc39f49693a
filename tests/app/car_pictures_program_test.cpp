/*
 * Starts the program with --render-car-pictures in a temporary folder and judges it from outside,
 * by its exit code, its output lines and the PNG files it leaves there. One test draws the shipped
 * cars and reads the pictures back. The other feeds it a broken colors.json and expects a one-line
 * failure.
 */
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "SourceAssets.h"
#include "gameplay/CarPictureStage.h"
#include "platform/render/Texture.h"
#include "support/ProgramRun.h"
#include "support/TempDirectory.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

// How many different colours a picture shows.
std::size_t Colours(const Texture& picture) {
    std::set<uint32_t> seen;
    const std::vector<uint8_t>& rgba = picture.rgba();
    // Red, green and blue are packed into one number, so bytes 10, 20, 30 become 10 + 5120 +
    // 1966080 = 1971210. Alpha is left out: pixels that differ just in opacity count as one
    // colour.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        seen.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
    return seen.size();
}

TEST(CarPicturesProgramTest, DrawsEveryCarOfTheContentIntoTheFolder) {
    TempDirectory folder;
    const ProgramRun run = ProgramRun::In(
        folder.path(), "--assets '" TARNWICK_ASSETS_DIR "' --render-car-pictures pictures");
    // A machine that cannot draw off screen skips the test; an exit code of 1 for another reason
    // still fails below.
    if (run.exitCode == 1 && !run.lines.empty() &&
        run.lines.front().starts_with("cannot draw off screen"))
        GTEST_SKIP() << run.lines.front();
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const char* cars[] = {"Hatchback",  "Saloon", "Coupe",      "Estate",  "Pickup", "Taxi",
                          "Sports Car", "Van",    "Off-Roader", "Classic", "Bus"};
    EXPECT_EQ(run.lines.size(), std::size(cars));
    for (const char* car : cars) {
        std::string error;
        std::unique_ptr<Texture> picture =
            Texture::Load(folder / "pictures" / (std::string(car) + " Garage.png"), error);
        ASSERT_NE(picture, nullptr) << error;
        EXPECT_EQ(picture->width(), CarPictureStage::kSize) << car;
        EXPECT_EQ(picture->height(), CarPictureStage::kSize) << car;
        // A shaded car on its disc, not a bare background.
        EXPECT_GT(Colours(*picture), 50u) << car;
    }
}

TEST(CarPicturesProgramTest, ContentThatCannotBeReadIsOneLineAndExitCodeOne) {
    TempDirectory folder;
    fs::create_directories(folder / "assets" / "content");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // program starts.
    std::ofstream(folder / "assets" / "content" / "colors.json") << "{ not json";
    const ProgramRun run =
        ProgramRun::In(folder.path(), "--assets assets --render-car-pictures pictures");
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.lines.size(), 1u) << run.errors;
}

}  // namespace
}  // namespace tarnwick
