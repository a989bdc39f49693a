#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/CarData.h"
#include "data/LevelReference.h"
#include "economy/CarIconUI.h"
#include "economy/FinishedCarPictures.h"
#include "economy/GaragesDisplay.h"
#include "economy/OfferIconUI.h"
#include "economy/OffersManager.h"
#include "gameplay/CarColorsRecorder.h"
#include "gameplay/ColorContainer.h"
#include "gl/support/DrawingTest.h"
#include "platform/gl/GlPictureTaker.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "support/ShippedGame.h"

namespace tarnwick {
namespace {

// The game's screens as the shipped scene shows them (the tour pictures them at full size
// against their references, tour_test.cpp).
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
};

// How many pixels of a picture differ from its bottom-left one by more than a trace.
int PixelsUnlikeTheCorner(const Texture& picture) {
    const Color corner = picture.Pixel(0, 0);
    int unlike = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Color c = picture.Pixel(x, y);
            if (std::abs(c.r - corner.r) + std::abs(c.g - corner.g) + std::abs(c.b - corner.b) >
                0.1f)
                ++unlike;
        }
    }
    return unlike;
}

TEST_F(ScreenDrawingTest, APictureOfTheFinishedCarShowsTheSceneWithoutThePanel) {
    StartSavedGame("0,1");
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    Step(120);
    GlPictureTaker taker(*renderer, "unused");
    std::string error;
    std::unique_ptr<Texture> picture = taker.TakePicture(runtime, 120, 90, error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->width(), 120);
    EXPECT_EQ(picture->height(), 90);
    // The shop and the car stand out from the background.
    EXPECT_GT(PixelsUnlikeTheCorner(*picture), 120 * 90 / 20);
    // The panel, its dimmed offers and buttons drawn over the same frame change it.
    std::unique_ptr<Texture> frame = Capture(120, 90);
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->rgba(), picture->rgba());
}

TEST_F(ScreenDrawingTest, InAWindowASoldCarsTileIsDrawnInItsPaintAFrameLaterOnceForTheRun) {
    GlPictureTaker taker(*renderer, "unused");
    world.platform.pictures = &taker;
    world.settings.SetInt("Car0", 1);
    world.settings.SetString("CarColors0", R"({"body": ["Ocean"]})");
    world.settings.SetString("CurrentCar", "0,-1");
    world.settings.SetInt("Garage0", 0);
    Load();
    Step();
    CarIconUI* tile = nullptr;
    for (CarIconUI* icon : runtime.scene().FindObjectsOfType<CarIconUI>()) {
        if (icon->Data() != nullptr && icon->Data()->Index() == 0) tile = icon;
    }
    ASSERT_NE(tile, nullptr);
    const Image& preview = *tile->_previewUI.Get();
    // The garage's first frame draws no picture: the tile is tinted until the next.
    EXPECT_EQ(FinishedCarPictures::Instance()->drawn(), 0);
    EXPECT_NE(preview.color, Color::white);
    Step();
    EXPECT_EQ(FinishedCarPictures::Instance()->drawn(), 1);
    ASSERT_NE(preview.sprite, nullptr);
    EXPECT_NE(preview.sprite, tile->Data()->LevelReference()->garageView);
    EXPECT_EQ(preview.color, Color::white);
    // The body in the middle of the picture is the colour's blue, not the grey primer.
    const Color middle = preview.sprite->texture()->Pixel(128, 120);
    EXPECT_GT(middle.b, middle.r + 0.2f) << middle.r << " " << middle.g << " " << middle.b;
    // The garage shown again reuses the picture.
    const Sprite* drawn = preview.sprite;
    Root("Garage Screen").GetComponent<GaragesDisplay>()->Initialize();
    EXPECT_EQ(preview.sprite, drawn);
    EXPECT_EQ(FinishedCarPictures::Instance()->drawn(), 1);
    EXPECT_EQ(renderer->warningsSaid(), 0);
    EXPECT_TRUE(world.log.lines().empty());
}

// The first run's car painted blue: the three cards show it so, from one picture drawn in the
// frame after the panel asks, its garage picture tinted blue meanwhile.
TEST_F(ScreenDrawingTest, TheOfferCardsShowTheCarAsItWasPainted) {
    GlPictureTaker taker(*renderer, "unused");
    world.platform.pictures = &taker;
    Load();
    Step();
    ColorContainer& can = *runtime.scene().FindObjectOfType<ColorContainer>(true);
    can.properties.colorSO = content.FindColor("Ocean");
    CarColorsRecorder::Instance()->ColorLoaded(can);
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    const auto& cards = runtime.scene().FindObjectOfType<OffersManager>()->_offerIconUIs;
    ASSERT_EQ(cards.size(), 3u);
    const Image& first = *cards[0]->_carPictureUI;
    const Sprite* plain = first.sprite;
    ASSERT_NE(plain, nullptr);
    EXPECT_GT(first.color.b, first.color.r + 0.2f) << "tinted blue until drawn";
    Step();
    EXPECT_EQ(FinishedCarPictures::Instance()->drawn(), 1);
    for (const Ref<OfferIconUI>& card : cards) {
        const Image& picture = *card->_carPictureUI;
        EXPECT_NE(picture.sprite, plain);
        EXPECT_EQ(picture.sprite, first.sprite) << "one picture for the three";
        EXPECT_EQ(picture.color, Color::white);
    }
    const Color middle = first.sprite->texture()->Pixel(128, 120);
    EXPECT_GT(middle.b, middle.r + 0.2f) << middle.r << " " << middle.g << " " << middle.b;
    EXPECT_EQ(renderer->warningsSaid(), 0);
}

}  // namespace
}  // namespace tarnwick
