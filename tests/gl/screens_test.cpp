#include <gtest/gtest.h>

#include <memory>

#include "economy/OffersManager.h"
#include "gl/support/DrawingTest.h"
#include "gl/support/GoldenImage.h"
#include "gl/support/ShippedGame.h"
#include "platform/render/Texture.h"

namespace tarnwick {
namespace {

// The game's screens as the shipped scene shows them, drawn at an eighth of the 1080 x 1920
// screen on each side.
class ScreenDrawingTest : public DrawingTest<ShippedGame> {
protected:
    void SetUp() override {
        DrawingTest<ShippedGame>::SetUp();
        if (IsSkipped()) return;
        LoadShipped();
    }

    // A saved game whose first car is finished: the run starts on the garage screen.
    void StartSavedGame() {
        world.settings.SetString("CurrentCar", "0,-1");
        world.settings.SetInt("Garage0", 0);
        world.settings.SetFloat("PlayerBalance", 1234);
        Load();
        Step(30);
    }

    std::unique_ptr<Texture> Frame() { return Capture(135, 240); }

    void ExpectNoStandIns() {
        EXPECT_EQ(renderer->warningsSaid(), 0);
        for (const auto& line : world.log.lines())
            ADD_FAILURE() << line.text;
    }
};

TEST_F(ScreenDrawingTest, TheGarageScreenOfASavedGame) {
    StartSavedGame();
    auto frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(GoldenImage::Matches(*frame, "garage_screen"));
    ExpectNoStandIns();
}

TEST_F(ScreenDrawingTest, TheShopTappedOpenFromTheGarage) {
    StartSavedGame();
    Tap(ButtonCalling("Garage Screen", "OpenShop"));
    // The screen flow's part: the shop's canvas and its preview car come up on "Open Shop".
    Root("Shop Screen").SetActive(true);
    Root("Shop Preview Car").SetActive(true);
    Step(30);
    auto frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(GoldenImage::Matches(*frame, "shop_screen"));
    ExpectNoStandIns();
}

TEST_F(ScreenDrawingTest, TheLevelCompletePanelWithItsOffers) {
    StartSavedGame();
    Root("Level Complete").SetActive(true);
    Root("Level Complete").GetComponentInChildren<OffersManager>(true)->StaticOffers();
    Step(30);
    auto frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(GoldenImage::Matches(*frame, "level_complete"));
    ExpectNoStandIns();
}

}  // namespace
}  // namespace tarnwick
