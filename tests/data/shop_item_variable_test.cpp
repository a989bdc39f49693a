/*
 * Checks the variable that holds the shop item on show. SetItem replaces the item and raises
 * CurrentItemChanged, while SetBought marks the item and raises CurrentItemBought. The fixture
 * listens to both and notes the item's name in order.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "data/ColorSO.h"
#include "data/ShopItemVariable.h"
#include "data/StickerSO.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ShopItemVariableTest : public ::testing::Test {
protected:
    void SetUp() override {
        red.name = "Red";
        flame.name = "Flame";
        variable.CurrentItemChanged.Add([this](ShopItem*& slot) {
            // The callback receives the variable's own slot by reference, not a copy of the
            // pointer.
            EXPECT_EQ(&slot, &variable._item);
            // The item can be null here, because SetItem raises for null too.
            heard.push_back("changed " + (slot ? slot->name : std::string("none")));
        });
        variable.CurrentItemBought.Add([this](ShopItem*& slot) {
            EXPECT_EQ(&slot, &variable._item);
            // The flag is read during the raise, so the note shows that it was set beforehand.
            heard.push_back("bought " + slot->name + (slot->bought ? " yes" : " no"));
        });
    }

    ColorSO red;
    StickerSO flame;
    ShopItemVariable variable;
    std::vector<std::string> heard;
};

TEST_F(ShopItemVariableTest, SettingTheItemRaisesEvenWhenItIsAlreadyShown) {
    variable.SetItem(&red);
    // SetItem does not compare with the item already held, so setting the same one again raises
    // again.
    variable.SetItem(&red);
    variable.SetItem(&flame);
    variable.SetItem(nullptr);
    EXPECT_THAT(heard, ElementsAre("changed Red", "changed Red", "changed Flame", "changed none"));
    EXPECT_EQ(variable.Item(), nullptr);
}

TEST_F(ShopItemVariableTest, BoughtMarksTheShownItemAndRaises) {
    variable.SetItem(&flame);
    // Drops the note that SetItem has just caused, leaving the purchase alone to be compared.
    heard.clear();
    EXPECT_FALSE(variable.Bought());

    variable.SetBought(true);

    // The flag lives on the item itself, so it stays with the item after another is shown.
    EXPECT_TRUE(flame.bought);
    EXPECT_TRUE(variable.Bought());
    EXPECT_FALSE(red.bought);
    EXPECT_THAT(heard, ElementsAre("bought Flame yes"));
}

TEST_F(ShopItemVariableTest, BoughtWithNoItemShownChangesAndRaisesNothing) {
    // With no item there is nothing to mark, so the call has no effect and the callback never
    // meets a null slot.
    variable.SetBought(true);
    EXPECT_FALSE(variable.Bought());
    EXPECT_THAT(heard, IsEmpty());
}

}  // namespace
}  // namespace tarnwick
