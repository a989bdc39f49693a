#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "data/SaveManager.h"
#include "gameplay/ColorManager.h"
#include "presentation/UIPicker.h"
#include "support/ShopScreenTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The shop's grids as ShopManager builds them at start, and the palettes they fill.
class ShopManagerTest : public ShopScreenTest {
protected:
    // The writes of item keys (those of the balance are not the shop's).
    std::vector<SettingsWrite> ItemKeyWrites() const {
        std::vector<SettingsWrite> writes;
        for (const SettingsWrite& write : world.settings.writes()) {
            if (write.key != SaveManager::PLAYER_BALANCE) writes.push_back(write);
        }
        return writes;
    }
    static SettingsWrite Owned(const std::string& key) { return {key, SettingsKind::Int, "1"}; }

    std::vector<bool> Badges(const std::vector<Ref<ShopItemUI>>& tiles) const {
        std::vector<bool> shown;
        for (const Ref<ShopItemUI>& tile : tiles)
            shown.push_back(BadgeShown(*tile));
        return shown;
    }
};

TEST_F(ShopManagerTest, AFirstStartOwnsWhatIsAuthoredAsBoughtInCatalogueOrder) {
    // Whatever the palettes held before the shop was built gives way to the owned items.
    store.CarColors() = {&carColors[2], &carColors[1]};
    Load();
    Step();
    ASSERT_EQ(manager->_carColorsUI.size(), 3u);
    ASSERT_EQ(manager->_stickerColorsUI.size(), 3u);
    ASSERT_EQ(manager->_stickersUI.size(), 2u);
    EXPECT_THAT(store.CarColors(), ElementsAre(&carColors[0]));
    EXPECT_THAT(store.StickerColors(), ElementsAre(&stickerColors[0]));
    EXPECT_THAT(store.Stickers(), ElementsAre(&stickers[0]));
    EXPECT_THAT(Badges(manager->_carColorsUI), ElementsAre(true, false, false));
    EXPECT_THAT(Badges(manager->_stickerColorsUI), ElementsAre(true, false, false));
    EXPECT_THAT(Badges(manager->_stickersUI), ElementsAre(true, false));
    EXPECT_EQ(Count("Color And Sticker Lists Updated"), 1);
    // Owning from the start writes nothing.
    EXPECT_THAT(ItemKeyWrites(), IsEmpty());

    // The tiles sit in their grids in catalogue order, each for its own item and key.
    for (std::size_t k = 0; k < 3; ++k) {
        const ShopItemUI& tile = Tile(manager->_carColorsUI, k);
        EXPECT_EQ(tile.transform().parent(), &grids[0]->transform());
        EXPECT_EQ(&tile.transform(), &grids[0]->transform().GetChild(k));
        EXPECT_EQ(tile._currentItem, &carColors[k]);
        // Each colour tile shows its colour on a copy of the template of its own.
        const Material* shown = tile._preview->material;
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown, &swatchMaterial);
        EXPECT_EQ(shown->shader(), "Paint");
        EXPECT_EQ(shown->GetFloat("_Hue3"), carColors[k].hue);
    }
    EXPECT_FALSE(swatchMaterial.HasProperty("_Hue3"));
    EXPECT_EQ(Tile(manager->_carColorsUI, 2).SaveString(), "ColorRed3");
    EXPECT_EQ(Tile(manager->_stickerColorsUI, 1).SaveString(), "ColorGold2");
    EXPECT_EQ(Tile(manager->_stickerColorsUI, 1)._preview->material->GetFloat("_Hue3"),
              stickerColors[1].hue);
    const ShopItemUI& star = Tile(manager->_stickersUI, 1);
    EXPECT_EQ(star.SaveString(), "StickerStar2");
    EXPECT_EQ(star._preview->sprite, &pictures[1]);
    EXPECT_EQ(star._preview->material, nullptr);
    EXPECT_EQ(star.transform().parent(), &grids[2]->transform());
}

TEST_F(ShopManagerTest, EveryTileNamesItsItemOnItsLabel) {
    Load();
    Step();
    const std::pair<const std::vector<Ref<ShopItemUI>>*, std::vector<std::string>> grids[] = {
        {&manager->_carColorsUI, {carColors[0].name, carColors[1].name, carColors[2].name}},
        {&manager->_stickerColorsUI,
         {stickerColors[0].name, stickerColors[1].name, stickerColors[2].name}},
        {&manager->_stickersUI, {stickers[0].name, stickers[1].name}}};
    for (const auto& [tiles, names] : grids) {
        std::vector<std::string> shown;
        for (const Ref<ShopItemUI>& tile : *tiles)
            shown.push_back(tile->_itemName->text);
        EXPECT_EQ(shown, names);
    }
    // The template's own label stays empty.
    EXPECT_EQ(colorTemplate->GetComponent<ShopItemUI>()->_itemName->text, "");
}

// What each tile shows where the player looks for the cost: the price until the item is owned,
// OWNED in its place after.
TEST_F(ShopManagerTest, EveryTileShowsItsPriceFromTheStartAndTheBadgeOnceOwned) {
    Load();
    Step();
    auto shown = [](const std::vector<Ref<ShopItemUI>>& tiles) {
        std::vector<std::string> out;
        for (const Ref<ShopItemUI>& tile : tiles) {
            const bool price = tile->_priceObject->activeSelf();
            EXPECT_NE(price, BadgeShown(*tile)) << tile->_itemName->text;
            out.push_back(price ? tile->_priceUI->text : "OWNED");
        }
        return out;
    };
    EXPECT_THAT(shown(manager->_carColorsUI), ElementsAre("OWNED", "1.5K", "100"));
    EXPECT_THAT(shown(manager->_stickerColorsUI), ElementsAre("OWNED", "200", "250"));
    EXPECT_THAT(shown(manager->_stickersUI), ElementsAre("OWNED", "500"));
    EventManager::TriggerEvent(EventNames::BoughtThisColor, carColors[2]);
    EventManager::TriggerEvent(EventNames::BoughtThisSticker, stickers[1]);
    EXPECT_THAT(shown(manager->_carColorsUI), ElementsAre("OWNED", "1.5K", "OWNED"));
    EXPECT_THAT(shown(manager->_stickersUI), ElementsAre("OWNED", "OWNED"));
}

TEST_F(ShopManagerTest, BuyingTheCarColourRedNumberThreeSavesItAndTellsThePicker) {
    Load();
    Step();
    recorder.events.clear();
    EventManager::TriggerEvent(EventNames::BoughtThisColor, carColors[2]);
    EXPECT_THAT(store.CarColors(), ElementsAre(&carColors[0], &carColors[2]));
    EXPECT_THAT(store.StickerColors(), ElementsAre(&stickerColors[0]));
    EXPECT_TRUE(carColors[2].bought);
    EXPECT_THAT(ItemKeyWrites(), ElementsAre(Owned("ColorRed3")));
    EXPECT_THAT(Badges(manager->_carColorsUI), ElementsAre(true, false, true));
    EXPECT_THAT(recorder.events, ElementsAre("ColorSO:Bought This Color", "Color List Updated",
                                             "Remove Buy Button"));

    // A sticker colour goes to its own grid and palette; a sticker to the stickers.
    recorder.events.clear();
    EventManager::TriggerEvent(EventNames::BoughtThisColor, stickerColors[1]);
    EventManager::TriggerEvent(EventNames::BoughtThisSticker, stickers[1]);
    EXPECT_THAT(store.StickerColors(), ElementsAre(&stickerColors[0], &stickerColors[1]));
    EXPECT_THAT(store.Stickers(), ElementsAre(&stickers[0], &stickers[1]));
    EXPECT_THAT(Badges(manager->_stickerColorsUI), ElementsAre(true, true, false));
    EXPECT_THAT(Badges(manager->_stickersUI), ElementsAre(true, true));
    EXPECT_THAT(ItemKeyWrites(),
                ElementsAre(Owned("ColorRed3"), Owned("ColorGold2"), Owned("StickerStar2")));
    EXPECT_THAT(recorder.events, ElementsAre("ColorSO:Bought This Color", "Color List Updated",
                                             "Remove Buy Button", "StickerSO:Bought This Sticker",
                                             "Sticker List Updated", "Remove Buy Button"));
}

// The settings of an earlier run: Red number 3 bought as a car colour, and the sticker Star.
TEST_F(ShopManagerTest, ARestartRestoresOwnedItemsAndBothColoursOfOneKey) {
    world.settings.SetInt("ColorRed3", 1);
    world.settings.SetInt("StickerStar2", 1);
    world.settings.ClearWrites();
    Load();
    Step();
    EXPECT_TRUE(carColors[2].bought);
    EXPECT_THAT(store.CarColors(), ElementsAre(&carColors[0], &carColors[2]));
    EXPECT_THAT(Badges(manager->_carColorsUI), ElementsAre(true, false, true));
    // The sticker colour named Red is number 3 of its list too: the same key owns it.
    EXPECT_TRUE(stickerColors[2].bought);
    EXPECT_THAT(store.StickerColors(), ElementsAre(&stickerColors[0], &stickerColors[2]));
    EXPECT_THAT(store.Stickers(), ElementsAre(&stickers[0], &stickers[1]));
    EXPECT_THAT(Badges(manager->_stickersUI), ElementsAre(true, true));
    // Restoring writes the key again, with the one value it ever holds.
    EXPECT_THAT(ItemKeyWrites(),
                ElementsAre(Owned("ColorRed3"), Owned("ColorRed3"), Owned("StickerStar2")));
}

TEST_F(ShopManagerTest, AnItemKeyHoldingAnythingButTheIntOneIsNotOwnedAndIsLeftAsItWas) {
    struct Case {
        const char* name;
        void (*write)(SettingsStore&);
    };
    const Case cases[] = {
        {"int 0", [](SettingsStore& s) { s.SetInt("ColorBlue2", 0); }},
        {"int 2", [](SettingsStore& s) { s.SetInt("ColorBlue2", 2); }},
        {"int -1", [](SettingsStore& s) { s.SetInt("ColorBlue2", -1); }},
        {"float 1", [](SettingsStore& s) { s.SetFloat("ColorBlue2", 1.0f); }},
        {"string 1", [](SettingsStore& s) { s.SetString("ColorBlue2", "1"); }},
        {"other case", [](SettingsStore& s) { s.SetInt("colorblue2", 1); }},
    };
    Load();
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.settings.DeleteAll();
        c.write(world.settings);
        world.settings.ClearWrites();
        // Built again, as at the next start.
        manager->GenerateShop();
        EXPECT_FALSE(carColors[1].bought);
        EXPECT_THAT(store.CarColors(), ElementsAre(&carColors[0]));
        EXPECT_FALSE(BadgeShown(Tile(manager->_carColorsUI, 1)));
        EXPECT_THAT(world.settings.writes(), IsEmpty());
    }
}

TEST_F(ShopManagerTest, AnEmptyThirdEntryEndsTheGridAndOnlyItsTilesReachThePalette) {
    lists._carColors = {&carColors[0], &carColors[1], nullptr, &carColors[2]};
    world.settings.SetInt("ColorBlue2", 1);
    world.settings.SetInt("ColorRed3", 1);
    Load();
    Step();
    EXPECT_EQ(manager->_carColorsUI.size(), 2u);
    EXPECT_EQ(grids[0]->transform().childCount(), 2u);
    EXPECT_THAT(store.CarColors(), ElementsAre(&carColors[0], &carColors[1]));
    // Red has no car-colour tile; its sticker-colour namesake restored the shared flag.
    EXPECT_THAT(store.StickerColors(), ElementsAre(&stickerColors[0], &stickerColors[2]));

    // A purchase of an item without a tile reaches the palette for this run only.
    carColors[2].bought = false;
    world.settings.ClearWrites();
    recorder.events.clear();
    EventManager::TriggerEvent(EventNames::BoughtThisColor, carColors[2]);
    EXPECT_THAT(store.CarColors(), ElementsAre(&carColors[0], &carColors[1], &carColors[2]));
    EXPECT_FALSE(carColors[2].bought);
    EXPECT_THAT(ItemKeyWrites(), IsEmpty());
    EXPECT_THAT(recorder.events, ElementsAre("ColorSO:Bought This Color", "Color List Updated",
                                             "Remove Buy Button"));
}

// The colour and sticker menu of the paint shop reads the palettes the shop filled.
TEST_F(ShopManagerTest, TheMenuRebuildsFromThePalettesWhenTheShopIsBuiltAndAfterAPurchase) {
    Create("Paint Materials").AddComponent<ColorManager>()._playerContainer = &store;
    auto& picker = Create("Menu").AddComponent<UIPicker>();
    world.settings.SetInt("StickerStar2", 1);
    Load();
    Step();
    EXPECT_THAT(picker.colorsToPickFrom, ElementsAre(&carColors[0]));
    EXPECT_THAT(picker.stickersToPickFrom, ElementsAre(&stickers[0], &stickers[1]));
    EventManager::TriggerEvent(EventNames::BoughtThisColor, carColors[1]);
    // The colour list ends on the sticker colours until the next level.
    EXPECT_THAT(picker.colorsToPickFrom, ElementsAre(&stickerColors[0]));
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    EXPECT_THAT(picker.colorsToPickFrom, ElementsAre(&carColors[0], &carColors[1]));
}

TEST_F(ShopManagerTest, ATileShownAsNotOwnedHidesItsBadgeButKeepsItsKey) {
    world.settings.SetInt("ColorRed3", 1);
    Load();
    Step();
    ShopItemUI& red = Tile(manager->_carColorsUI, 2);
    world.settings.ClearWrites();
    red.SetBought(false);
    EXPECT_FALSE(red.Bought());
    EXPECT_FALSE(carColors[2].bought);
    EXPECT_FALSE(BadgeShown(red));
    EXPECT_THAT(ItemKeyWrites(), IsEmpty());
    EXPECT_EQ(world.settings.GetInt("ColorRed3"), 1);
    // Writing the same value again does nothing.
    red.SetBought(false);
    EXPECT_THAT(ItemKeyWrites(), IsEmpty());
}

TEST_F(ShopManagerTest, ATappedTileIsHighlightedAndTheOneBeforeItIsNot) {
    Load();
    Step();
    OpenShop();
    ShopItemUI& flame = Tile(manager->_stickersUI, 0);
    ShopItemUI& star = Tile(manager->_stickersUI, 1);
    // Opening the sticker tab selects its first sticker.
    EXPECT_TRUE(Highlighted(flame));
    EXPECT_FALSE(Highlighted(star));
    recorder.events.clear();
    Tap(star);
    EXPECT_EQ(shopItem.Item(), &stickers[1]);
    EXPECT_TRUE(Highlighted(star));
    EXPECT_FALSE(Highlighted(flame));
    EXPECT_FALSE(flame._previewBackground->enabled());
    EXPECT_EQ(flame.transform().localScale(), Vector3::one);
    EXPECT_THAT(recorder.events, ElementsAre("StickerSO:Preview This Sticker"));
    // Again: the same preview once more.
    Tap(star);
    EXPECT_THAT(recorder.events,
                ElementsAre("StickerSO:Preview This Sticker", "StickerSO:Preview This Sticker"));
    EXPECT_TRUE(Highlighted(star));

    display->EnableCarColorsStore();
    Step();
    recorder.events.clear();
    Tap(Tile(manager->_carColorsUI, 1));
    EXPECT_THAT(recorder.events, ElementsAre("ColorSO:Preview This Color"));
    EXPECT_TRUE(Highlighted(Tile(manager->_carColorsUI, 1)));
    EXPECT_FALSE(Highlighted(Tile(manager->_carColorsUI, 0)));
    // Emptying the previewed item takes every highlight away.
    shopItem.SetItem(nullptr);
    EXPECT_FALSE(Highlighted(Tile(manager->_carColorsUI, 1)));
}

TEST_F(ShopManagerTest, AMissingTemplateOrContainerLeavesThatGridEmptyWithOneWarning) {
    manager->_colorTemplateUI = nullptr;
    manager->_stickersParent = nullptr;
    store.CarColors() = {&carColors[1]};
    store.Stickers() = {&stickers[1]};
    Load();
    Step(3);
    EXPECT_TRUE(manager->_carColorsUI.empty());
    EXPECT_TRUE(manager->_stickerColorsUI.empty());
    EXPECT_TRUE(manager->_stickersUI.empty());
    // The palettes keep what they were authored with, so a level can still be painted.
    EXPECT_THAT(store.CarColors(), ElementsAre(&carColors[1]));
    EXPECT_THAT(store.Stickers(), ElementsAre(&stickers[1]));
    EXPECT_TRUE(world.log.Contains("no tile template for the car colours"));
    EXPECT_TRUE(world.log.Contains("no tile template for the sticker colours"));
    EXPECT_TRUE(world.log.Contains("no container for the stickers"));
    EXPECT_EQ(world.log.lines().size(), 3u);
    EXPECT_EQ(Count("Color And Sticker Lists Updated"), 1);

    // Built again (the authoring command), it says nothing more.
    manager->GenerateShop();
    EXPECT_EQ(world.log.lines().size(), 3u);
}

TEST_F(ShopManagerTest, WithoutCatalogueOrStoreTheShopSaysSoOnceAndStillTellsThePicker) {
    manager->_shopLists = nullptr;
    display->_shopLists = nullptr;
    store.CarColors() = {&carColors[1]};
    Load();
    Step();
    EXPECT_TRUE(manager->_carColorsUI.empty());
    EXPECT_THAT(store.CarColors(), ElementsAre(&carColors[1]));
    EXPECT_TRUE(world.log.Contains("no shop lists"));
    EXPECT_EQ(Count("Color And Sticker Lists Updated"), 1);
    // The tab selects nothing.
    OpenShop();
    EXPECT_EQ(shopItem.Item(), nullptr);
    EXPECT_FALSE(BuyButtonShown());

    world.log.Clear();
    manager->_shopLists = &lists;
    manager->_playerContainer = nullptr;
    manager->GenerateShop();
    EXPECT_EQ(manager->_carColorsUI.size(), 3u);
    EXPECT_TRUE(world.log.Contains("no player data store"));
    EXPECT_EQ(world.log.lines().size(), 1u);
    EventManager::TriggerEvent(EventNames::BoughtThisColor, carColors[2]);
    EXPECT_TRUE(carColors[2].bought);
    EXPECT_THAT(store.CarColors(), ElementsAre(&carColors[1]));
}

}  // namespace
}  // namespace tarnwick
