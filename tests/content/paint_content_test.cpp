#include <cmath>
#include <set>
#include <string>

#include <gmock/gmock.h>

#include "SourceAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "testing/MemorySettingsStore.h"

namespace tarnwick {
namespace {

// The shipped colours, stickers and their pictures, as the game loads them.
class ShippedPaint : public ::testing::Test {
protected:
    ShippedPaint() { ContentLoader(TARNWICK_ASSETS_DIR).LoadData(content); }

    // Whether the sprite's picture shows anything within `reach` texture units of the point.
    static bool ShowsNear(const Sprite& sprite, Vector2 point, float reach, bool opaque) {
        for (float dx = -reach; dx <= reach; dx += reach / 4) {
            for (float dy = -reach; dy <= reach; dy += reach / 4) {
                const float alpha = sprite.AlphaAt({point.x + dx, point.y + dy});
                if (opaque ? alpha > 0.5f : alpha < 0.01f) return true;
            }
        }
        return false;
    }

    MemorySettingsStore settings;
    ContentRegistry content{settings};
};

TEST_F(ShippedPaint, TheShopOffersTenCarColoursEightStickerColoursAndSixStickersAtPrices) {
    const ShopListsSO& shop = content.shopLists;
    EXPECT_GE(shop._carColors.size(), 10u);
    EXPECT_GE(shop._stickerColors.size(), 8u);
    EXPECT_GE(shop._stickers.size(), 6u);
    std::set<float> prices;
    for (const ColorSO* color : shop._carColors)
        prices.insert(color->price);
    for (const StickerSO* sticker : shop._stickers)
        prices.insert(sticker->price);
    EXPECT_GE(prices.size(), 10u);  // not one price for all
}

TEST_F(ShippedPaint, TheColoursUseEveryFeatureOfTheMappingWithTheirPictures) {
    bool hueCycle = false, solid = false, gradient = false, mask = false, premium = false;
    for (const auto& color : content.Table<ColorSO>().all()) {
        SCOPED_TRACE(color->name);
        hueCycle |= color->useHueLerp && color->hueLerpSpeed > 0;
        solid |= color->useSolidColor;
        gradient |= color->useGradient;
        if (color->useSprayMask) {
            ASSERT_NE(color->sprayMask, nullptr);
            EXPECT_GT(color->sprayMask->width(), 0);
            mask = true;
        }
        if (color->usePremiumTexture && color->premiumTexture != nullptr) {
            premium |= color->premiumTextureNoiseStrength > 0;
        }
    }
    EXPECT_TRUE(hueCycle);
    EXPECT_TRUE(solid);
    EXPECT_TRUE(gradient);
    EXPECT_TRUE(mask);
    EXPECT_TRUE(premium);
}

TEST_F(ShippedPaint, EveryStickerHasItsPicturesAndAnOutlineThatRunsAlongTheFillsEdge) {
    ASSERT_GE(content.stickerCount(), 6u);
    for (const auto& sticker : content.Table<StickerSO>().all()) {
        SCOPED_TRACE(sticker->name);
        for (const Sprite* picture : {sticker->_UISprite, sticker->_spriteFill,
                                      sticker->_spriteSilhoutte, sticker->_spriteEmission}) {
            ASSERT_NE(picture, nullptr);
            ASSERT_NE(picture->texture(), nullptr);
        }
        const Sprite& outline = *sticker->_spriteToGetOutline;
        ASSERT_NE(outline.texture(), nullptr);  // the line the laser will cut, as a picture
        const std::vector<Vector2>& uv = outline.uv();
        ASSERT_GE(uv.size(), 8u);
        const Sprite& fill = *sticker->_spriteFill;
        const float pixel = 1.0f / static_cast<float>(fill.texture()->width());
        float area = 0.0f;
        for (std::size_t i = 0; i < uv.size(); ++i) {
            const Vector2 here = uv[i], next = uv[(i + 1) % uv.size()];
            // On the edge: the line drawn there, the fill inside and nothing outside, within a
            // few pixels (a sharp tip is thin).
            EXPECT_TRUE(ShowsNear(outline, here, pixel, true)) << i;
            EXPECT_TRUE(ShowsNear(fill, here, 5 * pixel, true)) << i;
            EXPECT_TRUE(ShowsNear(fill, here, 5 * pixel, false)) << i;
            // In cutting order: each point a short step from the one before, round one way.
            EXPECT_LT(std::hypot(next.x - here.x, next.y - here.y), 0.31f) << i;
            area += here.x * next.y - next.x * here.y;
        }
        EXPECT_GT(std::abs(area) / 2, 0.02f);
    }
}

}  // namespace
}  // namespace tarnwick
