/*
 * Plays the shop screen from opening to purchase and checks its texts, grids, tab colours, preview
 * materials, events and balance. A tap on a tile previews an item, the buy button asks through the
 * popup, and accepting raises a "Try This ..." event that the wallet answers with a purchase or a
 * refusal, which the screen then shows. The popup is answered by calling Accept or Reject directly
 * instead of tapping its buttons. Tests that compare events clear the recorder just before the
 * step they look at, so that earlier taps don't count.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "support/ShopScreenTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The shop screen as the player uses it: opened by the screen flow on the sticker tab, tabs,
// tiles, the buy button, the popup, and the wallet's answers.
class ShopDisplayTest : public ShopScreenTest {
protected:
    // Tests that reorder the sticker list or take references away do so before this call, so the
    // screen already comes up in that state.
    void Open() {
        Load();
        Step();
        OpenShop();
    }
    // The tab backgrounds and icons as (background, icon) colours, car colours first.
    std::vector<Color> TabColors() const {
        std::vector<Color> colors;
        for (std::size_t k = 0; k < 3; ++k) {
            colors.push_back(tabs[k]->color);
            colors.push_back(icons[k]->color);
        }
        return colors;
    }
    std::vector<bool> GridsShown() const {
        return {grids[0]->activeSelf(), grids[1]->activeSelf(), grids[2]->activeSelf()};
    }
    // Taps the buy button, then the popup's accept button.
    void Buy() {
        Tap(*buyButton);
        // A failed ASSERT returns from this helper but not from the calling test, which carries on
        // with nothing accepted.
        ASSERT_TRUE(PopupShown());
        popup->Accept();
    }

    // The chosen tab has a lit background and a dimmed icon, the others the reverse. With stickers
    // chosen, TabColors gives off, on, off, on, on, off.
    const Color on = Color(1, 1, 1, 1);
    const Color off = Color(0.25f, 0.25f, 0.25f, 1);
};

TEST_F(ShopDisplayTest, OpeningShowsTheBalanceAndNoGridUntilTheStickerTabIsChosen) {
    Load();
    Step();
    // Shown by the screen flow, before it picks the tab.
    screen->SetActive(true);
    EXPECT_EQ(balance->text, "1K");
    EXPECT_THAT(GridsShown(), ElementsAre(false, false, false));
    EXPECT_FALSE(BuyButtonShown());
    EXPECT_FALSE(PopupShown());
    // Three times (off, on): no tab is chosen yet.
    EXPECT_THAT(TabColors(), ElementsAre(off, on, off, on, off, on));
    EXPECT_EQ(shopItem.Item(), nullptr);

    display->EnableStickersStore();
    Step();
    EXPECT_THAT(GridsShown(), ElementsAre(false, false, true));
    EXPECT_THAT(TabColors(), ElementsAre(off, on, off, on, on, off));
    EXPECT_EQ(shopItem.Item(), &stickers[0]);
    EXPECT_FALSE(display->_isCurrentItemIsCarColor);
    // Flame is owned: no buy button, and no price on it.
    EXPECT_FALSE(BuyButtonShown());
    EXPECT_EQ(price->text, "");
    EXPECT_EQ(priceShadow->text, "");
    // Selecting a tab previews nothing on the car.
    EXPECT_FALSE(decalMaterial.HasProperty("_BaseMap"));
}

TEST_F(ShopDisplayTest, AFirstStickerNotOwnedPutsItsPriceOnTheBuyButton) {
    // The tab selects the first sticker in the list by itself, so putting the unowned one in front
    // brings up its price of 500 without a tap.
    lists._stickers = {&stickers[1], &stickers[0]};
    Open();
    EXPECT_EQ(shopItem.Item(), &stickers[1]);
    EXPECT_TRUE(BuyButtonShown());
    EXPECT_EQ(price->text, "500");
    EXPECT_EQ(priceShadow->text, "500");
}

TEST_F(ShopDisplayTest, ATabSelectsItsFirstColourAndATapPreviewsOnTheBodyOrTheDecal) {
    Open();
    Tap(*tabs[0]);
    EXPECT_THAT(GridsShown(), ElementsAre(true, false, false));
    EXPECT_THAT(TabColors(), ElementsAre(on, off, off, on, off, on));
    EXPECT_EQ(shopItem.Item(), &carColors[0]);
    EXPECT_TRUE(display->_isCurrentItemIsCarColor);
    // Choosing the tab selects its first colour but leaves the material alone; the hue appears
    // with the tap below.
    EXPECT_FALSE(bodyMaterial.HasProperty("_Hue3"));

    Tap(Tile(manager->_carColorsUI, 1));
    EXPECT_EQ(bodyMaterial.GetFloat("_Hue3"), carColors[1].hue);
    // The fallback of -1 keeps a property that was not set from passing as a saturation of 0.
    EXPECT_EQ(bodyMaterial.GetFloat("_Saturation3", -1), carColors[1].saturaion);
    EXPECT_FALSE(decalMaterial.HasProperty("_Hue3"));
    EXPECT_TRUE(BuyButtonShown());
    EXPECT_EQ(price->text, "1.5K");
    EXPECT_EQ(priceShadow->text, "1.5K");

    Tap(*tabs[1]);
    EXPECT_THAT(GridsShown(), ElementsAre(false, true, false));
    EXPECT_EQ(shopItem.Item(), &stickerColors[0]);
    // Sticker colours are colours too, but they are previewed on the decal, so the flag must be
    // false here as it is for stickers.
    EXPECT_FALSE(display->_isCurrentItemIsCarColor);
    EXPECT_FALSE(BuyButtonShown());
    EXPECT_FALSE(decalMaterial.HasProperty("_Hue3"));
    Tap(Tile(manager->_stickerColorsUI, 1));
    EXPECT_EQ(decalMaterial.GetFloat("_Hue3"), stickerColors[1].hue);
    // The two previews are independent: colouring the decal leaves the car colour tapped earlier
    // on the body.
    EXPECT_EQ(bodyMaterial.GetFloat("_Hue3"), carColors[1].hue);
    EXPECT_EQ(price->text, "200");
}

TEST_F(ShopDisplayTest, ATappedStickerGoesOntoTheDecalWithItsOffset) {
    Open();
    // The star goes on first, so that the decal holds a picture and an offset for the next tap to
    // replace.
    Tap(Tile(manager->_stickersUI, 1));
    EXPECT_EQ(decalMaterial.GetTexture("_BaseMap"), starTexture.get());
    EXPECT_EQ(decalMaterial.GetFloat("_OffsetY"), stickers[1].yOffset);
    // A sticker without a fill picture shows none rather than the one before it.
    stickers[0]._spriteFill = nullptr;
    Tap(Tile(manager->_stickersUI, 0));
    EXPECT_TRUE(decalMaterial.HasProperty("_BaseMap"));
    EXPECT_EQ(decalMaterial.GetTexture("_BaseMap"), nullptr);
    EXPECT_EQ(decalMaterial.GetFloat("_OffsetY"), stickers[0].yOffset);
    EXPECT_FALSE(bodyMaterial.HasProperty("_BaseMap"));
}

TEST_F(ShopDisplayTest, AColourBeyondTheBalanceIsRefusedWithATwoSecondMessage) {
    Open();
    Tap(*tabs[0]);
    Tap(Tile(manager->_carColorsUI, 1));
    ASSERT_EQ(price->text, "1.5K");
    Tap(*buyButton);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(popup->text,
              "ARE YOU SURE YOU WANT TO BUY THIS ITEM FOR <color=white>1.5K</color> ?");
    EXPECT_TRUE(popup->showButtons);

    recorder.events.clear();
    // The wallet answers within this call: 1000 does not cover 1500, so it refuses, and the shop
    // shows the refusal in the same popup while the accept callback is still running.
    popup->Accept();
    EXPECT_THAT(recorder.events, ElementsAre("ColorSO:Try This Color Item", "No Sufficient Fund"));
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(popup->text, "No sufficient fund..!");
    EXPECT_FALSE(popup->showButtons);
    EXPECT_EQ(store.PlayerBalance(), 1000.0f);
    EXPECT_EQ(balance->text, "1K");
    EXPECT_TRUE(BuyButtonShown());
    EXPECT_FALSE(carColors[1].bought);

    // Three steps of half a second make 1.5 seconds and the message still shows; the fourth
    // reaches 2 and closes it.
    Step(3, 0.5f);
    EXPECT_TRUE(PopupShown());
    Step(1, 0.5f);
    EXPECT_FALSE(PopupShown());
}

TEST_F(ShopDisplayTest, APurchaseHidesTheBuyButtonBadgesTheTileAndLowersTheBalance) {
    Open();
    Tap(*tabs[0]);
    Tap(Tile(manager->_carColorsUI, 2));
    EXPECT_EQ(price->text, "100");
    recorder.events.clear();
    Buy();
    // The order matters: the wallet reports success first, then the list of owned items is
    // updated, and the buy button goes last.
    EXPECT_THAT(recorder.events,
                ElementsAre("ColorSO:Try This Color Item", "ColorSO:Bought This Color",
                            "Color List Updated", "Remove Buy Button"));
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(BuyButtonShown());
    EXPECT_TRUE(BadgeShown(Tile(manager->_carColorsUI, 2)));
    EXPECT_EQ(balance->text, "900");
    // Owning the colour is also written to the settings store, as 1. The player's list then holds
    // the first and third colours but not the second, which was not bought.
    EXPECT_EQ(world.settings.GetInt("ColorRed3"), 1);
    EXPECT_THAT(store.CarColors(), ElementsAre(&carColors[0], &carColors[2]));

    // Back on the same tile the item is owned: no buy button, no price.
    Tap(Tile(manager->_carColorsUI, 2));
    EXPECT_FALSE(BuyButtonShown());
    EXPECT_EQ(price->text, "");
    EXPECT_EQ(priceShadow->text, "");

    // A sticker, the same way.
    Tap(*tabs[2]);
    Tap(Tile(manager->_stickersUI, 1));
    recorder.events.clear();
    Buy();
    EXPECT_THAT(recorder.events,
                ElementsAre("StickerSO:Try This Sticker Item", "StickerSO:Bought This Sticker",
                            "Sticker List Updated", "Remove Buy Button"));
    // The two purchases add up: 1000 - 100 = 900, then 900 - 500 = 400.
    EXPECT_EQ(balance->text, "400");
}

TEST_F(ShopDisplayTest, RejectingTheConfirmationBuysNothing) {
    Open();
    Tap(Tile(manager->_stickersUI, 1));
    Tap(*buyButton);
    // Cleared after the buy button, so the empty list below shows that rejecting raises nothing
    // and the wallet is not asked.
    recorder.events.clear();
    popup->Reject();
    EXPECT_THAT(recorder.events, IsEmpty());
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(BuyButtonShown());
    EXPECT_EQ(store.PlayerBalance(), 1000.0f);
}

TEST_F(ShopDisplayTest, AnItemMarkedBoughtWhilePreviewedLosesItsBuyButton) {
    Open();
    Tap(Tile(manager->_stickersUI, 1));
    ASSERT_TRUE(BuyButtonShown());
    // Marked directly on the previewed item, with no purchase and no Step, so the button has to
    // follow the item's own change and not just the wallet's answer.
    shopItem.SetBought(true);
    EXPECT_FALSE(BuyButtonShown());
    EXPECT_EQ(price->text, "");
}

TEST_F(ShopDisplayTest, TheBackButtonAsksForTheGarageAndAClosedShopHearsNothing) {
    Open();
    Tap(Tile(manager->_stickersUI, 1));
    recorder.events.clear();
    Tap(*backButton);
    EXPECT_THAT(recorder.events, ElementsAre("Take Me Back To The Garage"));

    // The screen flow hides the screen: the next opening starts with nothing previewed.
    screen->SetActive(false);
    EXPECT_EQ(shopItem.Item(), nullptr);
    // Raised by hand in place of the wallet. The count of 0 initializations shows that the hidden
    // shop did not even fill the popup.
    EventManager::TriggerEvent(EventNames::NoSufficientFund);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(popup->initializations, 0);
    // The label keeps its old "1K" while the shop is closed; opening it reads the balance afresh
    // and gives "5K".
    store.SetPlayerBalance(5000.0f);
    EXPECT_EQ(balance->text, "1K");

    OpenShop();
    EXPECT_EQ(balance->text, "5K");
    EXPECT_EQ(shopItem.Item(), &stickers[0]);
    EXPECT_TRUE(Highlighted(Tile(manager->_stickersUI, 0)));
    EXPECT_FALSE(Highlighted(Tile(manager->_stickersUI, 1)));
}

TEST_F(ShopDisplayTest, WithoutPopupOrPreviewMaterialsTheShopSaysSoOnceAndBuysNothing) {
    display->_purchasingPopup = nullptr;
    display->_bodyMaterial = nullptr;
    display->_decalMaterial = nullptr;
    Open();
    Tap(Tile(manager->_stickersUI, 1));
    // The tile and the buy button are tapped twice, so a warning given per tap would push the line
    // count below past three: one each for the popup, the decal and the body material.
    Tap(Tile(manager->_stickersUI, 1));
    recorder.events.clear();
    Tap(*buyButton);
    Tap(*buyButton);
    EXPECT_THAT(recorder.events, IsEmpty());
    Tap(*tabs[0]);
    Tap(Tile(manager->_carColorsUI, 1));
    EXPECT_TRUE(world.log.Contains("no purchasing popup"));
    EXPECT_TRUE(world.log.Contains("no decal material"));
    EXPECT_TRUE(world.log.Contains("no body material"));
    EXPECT_EQ(world.log.lines().size(), 3u);
}

TEST_F(ShopDisplayTest, WithoutStoreOrPreviewedItemTheScreenOpensEmptyAndSaysSoOnce) {
    display->_playerContainer = nullptr;
    display->_currentShopItem = nullptr;
    // A marker the shop would not write itself, so finding it later proves that the label was left
    // untouched without a store.
    balance->text = "-";
    Open();
    Tap(*tabs[0]);
    Tap(*buyButton);
    EXPECT_EQ(balance->text, "-");
    EXPECT_FALSE(BuyButtonShown());
    EXPECT_EQ(popup->initializations, 0);
    // Opening a second time must not repeat the two warnings, hence exactly two lines in the log.
    screen->SetActive(false);
    OpenShop();
    EXPECT_TRUE(world.log.Contains("no player data store"));
    EXPECT_TRUE(world.log.Contains("no previewed item"));
    EXPECT_EQ(world.log.lines().size(), 2u);
}

}  // namespace
}  // namespace tarnwick
