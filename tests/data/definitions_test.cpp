/*
 * Pins the starting values of the shop and car definitions, the integers behind ShopItemType, and
 * how a CarData slot hands back what its constructor was given. The tests share no fixture; they
 * build their objects on the spot.
 */
#include <memory>

#include <gtest/gtest.h>

#include "data/CarData.h"
#include "data/ColorSO.h"
#include "data/ContainerProperties.h"
#include "data/LevelReference.h"
#include "data/StickerSO.h"

namespace tarnwick {
namespace {

TEST(DefinitionsTest, ColorStartsAsAColourAtFullValue) {
    ColorSO color;
    EXPECT_EQ(color.type, ShopItemType::Color);
    EXPECT_EQ(color.value, 1.0f);
    EXPECT_FALSE(color.bought);
    EXPECT_FALSE(color.isCarColor);
    EXPECT_EQ(color.index, 0);
    EXPECT_EQ(color.price, 0.0f);
    EXPECT_EQ(color.saturaion, 0.0f);
    EXPECT_EQ(color.sprayMask, nullptr);
}

TEST(DefinitionsTest, StickerStartsAsASticker) {
    StickerSO sticker;
    EXPECT_EQ(sticker.type, ShopItemType::Sticker);
    EXPECT_EQ(sticker.yOffset, 0.0f);
    EXPECT_EQ(sticker._spriteSilhoutte, nullptr);
}

// Comparing as integers catches an enumerator that is inserted or reordered, which code using the
// names would not notice.
TEST(DefinitionsTest, EnumerationsKeepTheirStoredNumbers) {
    EXPECT_EQ(static_cast<int>(ShopItemType::None), 0);
    EXPECT_EQ(static_cast<int>(ShopItemType::Color), 1);
    EXPECT_EQ(static_cast<int>(ShopItemType::Sticker), 2);
}

TEST(DefinitionsTest, EmptyCarSlotHasNothing) {
    // A slot built without arguments has a null definition, so code that follows LevelReference
    // has to allow for that.
    CarData car;
    EXPECT_EQ(car.LevelReference(), nullptr);
    EXPECT_EQ(car.Price(), 0.0f);
    EXPECT_EQ(car.Index(), 0);
    EXPECT_FALSE(car.Finished());
}

TEST(DefinitionsTest, CarSlotKeepsItsValuesInConstructorOrder) {
    LevelReference definition;
    // Price and index get clearly different values, so swapped arguments would show. The
    // definition is held by address and not copied.
    CarData car(&definition, 150.0f, 11, true);
    EXPECT_EQ(car.LevelReference(), &definition);
    EXPECT_EQ(car.Price(), 150.0f);
    EXPECT_EQ(car.Index(), 11);
    EXPECT_TRUE(car.Finished());
    car.SetFinished(false);
    EXPECT_FALSE(car.Finished());
}

TEST(DefinitionsTest, CarSlotReceivedByReferenceIsTheSharedOne) {
    // shared_from_this needs an object that a shared_ptr already owns. Given that, a callback that
    // receives a plain reference can still get back to the shared owner.
    auto shared = std::make_shared<CarData>(nullptr, 100.0f, 0, false);
    CarData& payload = *shared;
    EXPECT_EQ(payload.shared_from_this(), shared);
}

TEST(DefinitionsTest, ContainerHoldsNoColourUntilOnePicked) {
    ContainerProperties properties;
    EXPECT_EQ(properties.colorSO, nullptr);
}

}  // namespace
}  // namespace tarnwick
