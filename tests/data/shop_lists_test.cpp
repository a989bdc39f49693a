/*
 * Checks how ShopListsSO numbers its colours and stickers after loading, and how its list setters
 * notify. AfterLoad goes through the car colours, then the sticker colours, then the stickers, and
 * stops altogether at the first null entry. The setter tests use separate lists, with callbacks
 * that receive the stored list.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "data/ColorSO.h"
#include "data/ShopListsSO.h"
#include "data/StickerSO.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;

// Three car colours, two sticker colours and two stickers, all carrying stale numbers and
// a wrong type, as content could leave them.
class ShopListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (ColorSO* color : {&carA, &carB, &carC, &stickerA, &stickerB}) {
            // 77 and the wrong type cannot result from numbering these short lists, so an item
            // that still has them was not reached.
            color->index = 77;
            color->type = ShopItemType::Sticker;
        }
        for (StickerSO* sticker : {&flame, &stripe}) {
            sticker->index = 77;
            sticker->type = ShopItemType::None;
        }
        // AfterLoad reads these index lists. The lists behind CarColors and its setter are
        // separate and stay empty here.
        lists._carColorsIndices = {&carA, &carB, &carC};
        lists._stickerColorsIndices = {&stickerA, &stickerB};
        lists._stickersIndices = {&flame, &stripe};
    }

    ColorSO carA, carB, carC, stickerA, stickerB;
    StickerSO flame, stripe;
    ShopListsSO lists;
};

TEST_F(ShopListsTest, CarColoursAreNumberedFromOneInListOrder) {
    // Position decides the number, so the old value of 77 is overwritten along with the type, and
    // the car mark is set.
    lists.AfterLoad();
    int expected = 1;
    for (ColorSO* color : {&carA, &carB, &carC}) {
        EXPECT_EQ(color->index, expected++);
        EXPECT_TRUE(color->isCarColor);
        EXPECT_EQ(color->type, ShopItemType::Color);
    }
}

// Numbering restarts for each list, so an index identifies an item only together with its list.
TEST_F(ShopListsTest, StickerColoursAndStickersEachStartAgainAtOne) {
    lists.AfterLoad();
    EXPECT_EQ(stickerA.index, 1);
    EXPECT_EQ(stickerB.index, 2);
    EXPECT_FALSE(stickerA.isCarColor);
    EXPECT_EQ(stickerB.type, ShopItemType::Color);
    EXPECT_EQ(flame.index, 1);
    EXPECT_EQ(stripe.index, 2);
    EXPECT_EQ(stripe.type, ShopItemType::Sticker);
}

TEST_F(ShopListsTest, NoneInTheCarColoursStopsTheWholeStep) {
    lists._carColorsIndices = {&carA, nullptr, &carC};
    lists.AfterLoad();
    // Entries before the gap keep their new numbers. Nothing is rolled back, and everything after
    // the gap, later lists included, stays untouched.
    EXPECT_EQ(carA.index, 1);
    EXPECT_TRUE(carA.isCarColor);
    EXPECT_EQ(carC.index, 77);
    EXPECT_FALSE(carC.isCarColor);
    for (ShopItem* item : std::vector<ShopItem*>{&stickerA, &stickerB, &flame, &stripe}) {
        EXPECT_EQ(item->index, 77) << item->name;
    }
}

TEST_F(ShopListsTest, NoneInTheStickerColoursLeavesTheStickersUnnumbered) {
    lists._stickerColorsIndices = {nullptr, &stickerB};
    lists.AfterLoad();
    // The car colours were finished before the gap was met, so the third one has its number. The
    // null comes first among the sticker colours, so even stickerB right behind it is skipped.
    EXPECT_EQ(carC.index, 3);
    EXPECT_EQ(stickerB.index, 77);
    EXPECT_EQ(flame.index, 77);
}

TEST_F(ShopListsTest, ColourInBothListsEndsAsAStickerColour) {
    lists._stickerColorsIndices = {&stickerA, &carB};
    lists.AfterLoad();
    // Both passes give this colour the number 2, so the cleared car mark is what shows that the
    // sticker pass came last.
    EXPECT_EQ(carB.index, 2);
    EXPECT_FALSE(carB.isCarColor);
    // The car colours are not renumbered when one of them is claimed by the later list.
    EXPECT_EQ(carC.index, 3);
}

TEST_F(ShopListsTest, SettersStoreTheListAndRaiseWithIt) {
    std::vector<std::string> heard;
    lists.CarColorsChanged.Add([&](ShopListsSO::ColorList& list) {
        // Comparing addresses shows that the callback gets the stored list and not a copy, and the
        // size shows that it was filled before the raise.
        EXPECT_EQ(&list, &lists.CarColors());
        heard.push_back("car colours " + std::to_string(list.size()));
    });
    lists.StickerColorsChanged.Add([&](ShopListsSO::ColorList& list) {
        EXPECT_EQ(&list, &lists.StickerColors());
        heard.push_back("sticker colours " + std::to_string(list.size()));
    });
    lists.StickersChanged.Add([&](ShopListsSO::StickerList& list) {
        EXPECT_EQ(&list, &lists.Stickers());
        heard.push_back("stickers " + std::to_string(list.size()));
    });

    lists.SetCarColors({&carA, &carB});
    lists.SetStickerColors({&stickerA});
    // The same sticker may appear twice; the list keeps both entries and its size is 3.
    lists.SetStickers({&flame, &stripe, &flame});

    EXPECT_THAT(heard, ElementsAre("car colours 2", "sticker colours 1", "stickers 3"));
    EXPECT_THAT(lists.CarColors(), ElementsAre(&carA, &carB));
}

TEST_F(ShopListsTest, ChangingAShopListInPlaceRaisesNothing) {
    int raised = 0;
    lists.CarColorsChanged.Add([&](ShopListsSO::ColorList&) { ++raised; });
    // CarColors returns a reference to the stored list, so the entry arrives there without a
    // notification.
    lists.CarColors().push_back(&carA);
    EXPECT_EQ(raised, 0);
    EXPECT_THAT(lists._carColors, ElementsAre(&carA));
}

}  // namespace
}  // namespace tarnwick
