#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "gl/support/DrawingTest.h"
#include "platform/render/Texture.h"
#include "support/ShippedTreasureRoom.h"

namespace tarnwick {
namespace {

class TreasureRoomDrawing : public DrawingTest<ShippedTreasureRoom> {
protected:
    // The share of the middle of a rectangle (its inner half each way) where two frames differ.
    static float ShareChanged(const Texture& one, const Texture& other, const Rect& rect) {
        int changed = 0;
        int all = 0;
        for (int y = static_cast<int>(rect.y + rect.height * 0.1f);
             y < static_cast<int>(rect.y + rect.height * 0.9f); ++y) {
            for (int x = static_cast<int>(rect.x + rect.width * 0.1f);
                 x < static_cast<int>(rect.x + rect.width * 0.9f); ++x) {
                const Color a = one.Pixel(x, y);
                const Color b = other.Pixel(x, y);
                changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f;
                ++all;
            }
        }
        return all == 0 ? 0.0f : static_cast<float>(changed) / static_cast<float>(all);
    }
};

// The chests are seen where they are drawn: nothing of the room or the paint shop stands in
// front of them or covers them, so taking them away changes the picture there.
TEST_F(TreasureRoomDrawing, EachChestIsSeenWhereItIsDrawn) {
    StartOnTheGarageScreen();
    OpenTheRoom();
    std::unique_ptr<Texture> room = Capture(540, 960);
    ASSERT_NE(room, nullptr);
    std::vector<Rect> drawn;
    for (TreasureChest* chest : Chests()) {
        std::optional<Rect> rect = Drawn(*chest);
        ASSERT_TRUE(rect.has_value());
        drawn.push_back(*rect);
    }
    for (TreasureChest* chest : Chests())
        chest->gameObject().SetActive(false);
    std::unique_ptr<Texture> empty = Capture(540, 960);
    ASSERT_NE(empty, nullptr);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_GT(ShareChanged(*room, *empty, drawn[i]), 0.99f) << "chest " << i;
    EXPECT_EQ(renderer->warningsSaid(), 0);
}

}  // namespace
}  // namespace tarnwick
