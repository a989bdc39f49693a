#include <gtest/gtest.h>

#include <memory>

#include "core/EventManager.h"
#include "core/EventNames.h"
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

    // A saved game whose first car is finished: the run starts on the garage screen. Or, with
    // a car given, a game saved while that car is painted.
    void StartSavedGame(const char* currentCar = "0,-1") {
        world.settings.SetString("CurrentCar", currentCar);
        world.settings.SetInt("Garage0", 0);
        world.settings.SetFloat("PlayerBalance", 1234);
        Load();
        Step(30);
    }

    // The frame matches its reference picture and shows no stand-in.
    void ExpectPicture(const char* name) {
        std::unique_ptr<Texture> frame = Capture(135, 240);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(GoldenImage::Matches(*frame, name));
        EXPECT_EQ(renderer->warningsSaid(), 0);
        for (const auto& line : world.log.lines())
            ADD_FAILURE() << line.text;
    }
};

TEST_F(ScreenDrawingTest, TheGarageScreenOfASavedGame) {
    StartSavedGame();
    ExpectPicture("garage_screen");
}

TEST_F(ScreenDrawingTest, TheShopTappedOpenFromTheGarage) {
    StartSavedGame();
    Tap(ButtonCalling("Garage Screen", "OpenShop"));
    // The door closes over the garage, the shop comes up behind it and the door opens.
    Step(180);
    ExpectPicture("shop_screen");
}

TEST_F(ScreenDrawingTest, TheLevelCompletePanelWithItsOffers) {
    StartSavedGame("0,1");
    // What the level's end raises once its routine is done.
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    Step(120);
    ExpectPicture("level_complete");
}

}  // namespace
}  // namespace tarnwick
