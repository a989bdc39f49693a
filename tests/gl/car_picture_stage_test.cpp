/*
 * Draws the shipped Hatchback twice through the car picture stage, once with an empty look and
 * once painted and stickered, and judges both pictures by counting pixels instead of comparing
 * them with a reference image. SetUp loads the shipped content and finds the car; each Take then
 * builds its own stage and picture taker around the shared renderer. The colours must be missing
 * from the first picture and present in the second, which ties them to the look.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/LevelReference.h"
#include "data/ShopListsSO.h"
#include "gameplay/CarPictureStage.h"
#include "gl/support/DrawingTest.h"
#include "platform/gl/GlPictureTaker.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "support/ShippedGame.h"

namespace tarnwick {
namespace {

// Pixels near a colour, pink ones (the sticker's, shaded darker on the flank), and those that
// let the tile show through.
struct Count {
    // The three counts are independent, so one pixel can add to several of them.
    int near = 0;
    int pink = 0;
    int clear = 0;
};

Count CountPixels(const Texture& picture, Color colour) {
    Count count;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Color c = picture.Pixel(x, y);
            if (c.a == 0.0f) ++count.clear;
            // Gaps between channels are compared, not a fixed colour, so shading can darken the
            // pink: (0.5, 0.1, 0.3) gives gaps of 0.4 and 0.2 and counts, while a grey gives 0 and
            // 0.
            if (c.r - c.g > 0.3f && c.b - c.g > 0.15f) ++count.pink;
            if (std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b) <
                0.3f)
                ++count.near;
        }
    }
    return count;
}

// The shipped Hatchback on the stage the garage's pictures are drawn on.
class CarPictureStageTest : public DrawingTest<ShippedGame> {
protected:
    void SetUp() override {
        DrawingTest<ShippedGame>::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before loading content.
        if (IsSkipped()) return;
        LoadShipped();
        car = content.FindCar("Hatchback");
        ASSERT_NE(car, nullptr);
    }

    std::unique_ptr<Texture> Take(const CarPictureStage::Look& look) {
        CarPictureStage stage(world.platform, content.Find<Mesh>("Turntable"),
                              content.Find<Material>("Turntable"));
        GlPictureTaker taker(*renderer, "unused");
        std::string error;
        std::unique_ptr<Texture> picture = stage.Take(
            taker, *car->_carTemplate.Get(), car->_carFilledRightSideTemplate.Get(), look, error);
        EXPECT_NE(picture, nullptr) << error;
        return picture;
    }

    const LevelReference* car = nullptr;
};

TEST_F(CarPictureStageTest, TheCarShowsItsBodyColourAndItsStickerInTheStickersColour) {
    const ShopListsSO& lists = content.shopLists;
    CarPictureStage::Look plain;
    std::unique_ptr<Texture> primer = Take(plain);
    CarPictureStage::Look painted;
    painted.body = {lists.FindCarColor("Ocean")};
    painted.sticker = lists.FindSticker("Flame");
    painted.stickerColors = {lists.FindStickerColor("Neon Pink")};
    std::unique_ptr<Texture> sold = Take(painted);
    ASSERT_TRUE(primer && sold);
    EXPECT_EQ(sold->width(), CarPictureStage::kSize);
    EXPECT_EQ(sold->height(), CarPictureStage::kSize);
    const Color ocean = lists.FindCarColor("Ocean")->SprayColor;
    EXPECT_EQ(CountPixels(*primer, ocean).near, 0);
    EXPECT_GT(CountPixels(*sold, ocean).near, 500);
    EXPECT_EQ(CountPixels(*primer, ocean).pink, 0);
    EXPECT_GT(CountPixels(*sold, ocean).pink, 20);
    // The background is see-through, around the car and its disc.
    EXPECT_GT(CountPixels(*primer, Color{}).clear, 256 * 256 / 3);
    // Both pictures went through this one renderer, so a warning from either fails the test.
    EXPECT_EQ(renderer->warningsSaid(), 0);
}

}  // namespace
}  // namespace tarnwick
