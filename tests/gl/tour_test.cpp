#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "SourceAssets.h"
#include "app/CommandLine.h"
#include "app/TourPictures.h"
#include "app/TourPlan.h"
#include "app/WindowedGame.h"
#include "gl/support/GoldenImage.h"
#include "platform/render/Texture.h"
#include "support/OneDrawingThread.h"
#include "support/TempDirectory.h"

namespace tarnwick {
namespace {

// The tour of every screen, played on the shipped content as `tarnwick --tour` plays it: a
// fresh game in an off-screen window, drawn by the game's renderer at 540 x 960.
class TourTest : public ::testing::Test {
protected:
    using Look = std::function<void(WindowedGame& game, const std::string& state)>;

    // Plays the tour through, looking at each pictured state. What the game and the renderer
    // said on their log meanwhile is kept in `said`.
    void PlayTour(const Look& look) {
        DrawOnOneThread();
        CommandLine line;
        line.assetsPath = TARNWICK_ASSETS_DIR;
        line.tourPath = (folder / "unused").string();
        std::ostringstream log;
        std::streambuf* stderrWas = std::cerr.rdbuf(log.rdbuf());
        std::string error;
        const bool played = TourPictures::Play(
            line,
            [&](WindowedGame& game, int number, const TourStop& stop, std::string&) {
                const std::string file = TourPlan::FileName(number, stop);
                look(game, file.substr(0, file.size() - 4));
                return true;
            },
            error);
        std::cerr.rdbuf(stderrWas);
        said = log.str();
        // Where no context can be made the drawing tests skip.
        if (!played && error.rfind("cannot draw off screen", 0) == 0) GTEST_SKIP() << error;
        if (!played) FAIL() << error;
    }

    bool Stopped() { return IsSkipped() || HasFatalFailure(); }

    // The frame as the player sees it now.
    std::unique_ptr<Texture> Frame(WindowedGame& game) {
        std::string error;
        const std::filesystem::path file = folder / "frame.png";
        std::unique_ptr<Texture> frame;
        if (game.WriteScreenshot(file, error)) frame = Texture::Load(file, error);
        EXPECT_NE(frame, nullptr) << error;
        return frame;
    }

    TempDirectory folder;
    std::string said;
};

// The layout checks (platform/ui/LayoutCheck) and the car rule (presentation/LeftCarCheck) on
// every state: each fault is one failure naming the state, the objects and their rectangles.
TEST_F(TourTest, EveryStateOfTheTourIsLaidOutRight) {
    int states = 0;
    PlayTour([&](WindowedGame& game, const std::string& state) {
        ++states;
        for (const std::string& fault : TourPictures::Faults(game.runtime()))
            ADD_FAILURE() << state << ": " << fault;
    });
    if (Stopped()) return;
    EXPECT_GE(states, 20);
}

// The main screens at full size against their references, tests/gl/golden/<state>.png, taken
// from the states the tour reaches (remade with `make goldens`).
TEST_F(TourTest, TheMainScreensLookAsTheirReferencePictures) {
    const std::set<std::string> references = {"spraying", "level complete for a car",
                                              "garage after a sale", "shop car colours",
                                              "treasure room"};
    std::set<std::string> compared;
    PlayTour([&](WindowedGame& game, const std::string& state) {
        const std::string name = state.substr(state.find(' ') + 1);
        if (references.count(name) == 0) return;
        std::unique_ptr<Texture> frame = Frame(game);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(GoldenImage::Matches(*frame, name));
        compared.insert(name);
    });
    if (Stopped()) return;
    // Each reference is a state of the tour, and the tour drew no stand-in and said nothing.
    EXPECT_EQ(compared, references);
    EXPECT_EQ(said, "");
}

}  // namespace
}  // namespace tarnwick
