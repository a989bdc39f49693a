/*
 * Loads the game's own assets into a test platform and checks the shop from two sides: how the
 * scene is wired, and how the screen answers to touch. The fixture fills a content registry and
 * then a scene from it, and finds the manager that builds the tiles and the display that runs the
 * screen. Both point into that one registry, so a test taps a widget and reads the outcome from
 * the shared shop item, the materials or the texts. Wiring can be read straight after
 * construction, but the tile lists are read only after the runtime has been loaded and stepped.
 * Helpers find objects by name and throw when one is missing.
 */
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>

#include "SourceAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "economy/ShopDisplay.h"
#include "economy/ShopItemUI.h"
#include "economy/ShopManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/UIColorItem.h"
#include "presentation/UIPicker.h"
#include "testing/TestPlatform.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;

// The shipped game scene with the shop screen, its tiles and the preview car, on doubles.
class ShippedShopTest : public ::testing::Test {
protected:
    // Data goes in before the scenes, which are loaded against the same registry. The runtime
    // itself is not loaded here: each test calls runtime.Load() when it is ready, which lets the
    // wiring tests look at the scene as it was read, before anything has run.
    ShippedShopTest() {
        ContentLoader loader(TARNWICK_ASSETS_DIR);
        loader.LoadData(content);
        loader.LoadScenes(content, runtime);
        manager = runtime.scene().FindObjectOfType<ShopManager>(true);
        display = runtime.scene().FindObjectOfType<ShopDisplay>(true);
    }

    // A top-level object, shown or not.
    GameObject& Root(const std::string& name) {
        for (GameObject* root : runtime.scene().Roots()) {
            if (root->name() == name) return *root;
        }
        // Throwing instead of returning null ends the test with the missing name in its message,
        // and lets callers use the reference without a check.
        throw std::runtime_error("no " + name + " in the game scene");
    }
    // An object by its path below a top-level object: the shop screen's unless told.
    GameObject& Object(const std::string& path, const std::string& root = "Shop Screen") {
        // Walks down one name at a time. For "Catalogue/Buy/Price" the first slash is at 9, so
        // name is "Catalogue" and rest "Buy/Price"; the last round finds no slash, takes "Price"
        // whole and empties rest, which ends the loop. An empty path gives the top-level object
        // itself.
        GameObject* found = &Root(root);
        std::string rest = path;
        while (found != nullptr && !rest.empty()) {
            const std::size_t slash = rest.find('/');
            const std::string name = rest.substr(0, slash);
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
            GameObject* child = nullptr;
            // Looks at direct children by name alone, so parts of a screen that is switched off
            // are found too. There is no early exit: of two children with the same name the later
            // one is taken, whereas Root() takes the first.
            for (const Transform* each : found->transform().children()) {
                if (each->gameObject().name() == name) child = &each->gameObject();
            }
            // A name that is not found leaves null here, which stops the walk and leads to the
            // throw below with the full path.
            found = child;
        }
        if (found == nullptr) throw std::runtime_error("no " + path + " in " + root);
        return *found;
    }
    // The one listener of a button of the shop screen.
    const ClickListener& ListenerOf(const std::string& path) {
        const auto* button = Object(path).GetComponent<Button>();
        // Exactly one is demanded, so front() is valid and a second listener added to a button
        // fails the test instead of going unnoticed.
        if (button == nullptr || button->onClick.size() != 1) {
            throw std::runtime_error(path + " is not a button with one listener");
        }
        return button->onClick.front();
    }
    // Plays a touch at the middle of the widget's rectangle on screen instead of calling its
    // handler, so the widget has to be showing and in its place for the tap to count. The press
    // and the lift are both given before the first of the two frames runs.
    void Tap(const Component& widget) {
        world.input.Press(widget.gameObject().GetComponent<RectTransform>()->screenRect().center())
            .Lift();
        runtime.Step(1.0f / 60.0f);
        runtime.Step(1.0f / 60.0f);
    }

    // The order of these members matters: the registry is built on the world's settings, the
    // runtime on its platform and the scope on the runtime. They are destroyed in reverse, so
    // nothing outlives what it was built on.
    TestPlatform world;
    ContentRegistry content{world.settings};
    Runtime runtime{world.platform};
    Runtime::Scope scope{runtime};
    // Borrowed from the scene, which the runtime owns; null if the scene has no such component,
    // which the wiring tests assert before anything else.
    ShopManager* manager = nullptr;
    ShopDisplay* display = nullptr;
};

// Runs in three stages: the manager's references as loaded, then the two tile templates, and last
// the grids built from them once the runtime has started.
TEST_F(ShippedShopTest, TheManagerBuildsFromTheCatalogueIntoTheScreensGrids) {
    ASSERT_NE(manager, nullptr);
    // Addresses are compared, not contents: an equal copy would fail, since the manager has to
    // work on the same lists, player and chosen item that the rest of the shop uses.
    EXPECT_EQ(manager->_shopLists, &content.shopLists);
    EXPECT_EQ(manager->_playerContainer, &content.player);
    EXPECT_EQ(manager->_currentShopItem, &content.shopItem);
    EXPECT_EQ(manager->_materialTemplate, content.Find<Material>("Shop Swatch"));
    EXPECT_EQ(&manager->_colorTemplateUI->gameObject(),
              content.FindPrefab("Shop Colour Tile").Get());
    EXPECT_EQ(&manager->_stickerTemplateUI->gameObject(),
              content.FindPrefab("Shop Sticker Tile").Get());
    EXPECT_EQ(manager->_carColorsParent.Get(), &Object("Catalogue/Car Colours/Tiles").transform());
    EXPECT_EQ(manager->_stickerColorsParent.Get(),
              &Object("Catalogue/Sticker Colours/Tiles").transform());
    EXPECT_EQ(manager->_stickersParent.Get(), &Object("Catalogue/Stickers/Tiles").transform());
    // Outside the screen, so the shop is built at start and not when it first opens.
    EXPECT_TRUE(manager->gameObject().activeSelf());
    EXPECT_FALSE(Root("Shop Screen").activeSelf());

    // Each tile template names its own parts and calls its own item.
    for (const char* name : {"Shop Colour Tile", "Shop Sticker Tile"}) {
        SCOPED_TRACE(name);
        GameObject& tile = *content.FindPrefab(name).Get();
        auto* item = tile.GetComponent<ShopItemUI>();
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->_preview.Get(), nullptr);
        ASSERT_NE(item->_previewBackground.Get(), nullptr);
        ASSERT_NE(item->_boughtObject.Get(), nullptr);
        // The picture must lie inside the tile that names it, not in some other object that
        // happens to have the right type.
        EXPECT_TRUE(item->_preview->transform().IsChildOf(tile.transform()));
        EXPECT_FALSE(item->_boughtObject->activeSelf());
        EXPECT_FALSE(item->_previewBackground->enabled());
        EXPECT_EQ(item->_currentShopItem, &content.shopItem);
        const auto* button = tile.GetComponent<Button>();
        ASSERT_EQ(button->onClick.size(), 1u);
        // A listener holds its target and the method's name as text, so a misspelt name would
        // still compile; this comparison is what catches it.
        EXPECT_EQ(button->onClick[0].target.Get(), item);
        EXPECT_EQ(button->onClick[0].method, "ShowThisItem");
    }

    runtime.Load();
    runtime.Step(1.0f / 60.0f);
    // One tile for each catalogue entry, owned or not: the lists of the manager must match the
    // content's lists in length.
    EXPECT_EQ(manager->_carColorsUI.size(), content.shopLists._carColors.size());
    EXPECT_EQ(manager->_stickerColorsUI.size(), content.shopLists._stickerColors.size());
    EXPECT_EQ(manager->_stickersUI.size(), content.shopLists._stickers.size());
    // A new player owns what the content marks as bought.
    EXPECT_THAT(content.player.CarColors(),
                ElementsAre(content.FindColor("Crimson"), content.FindColor("Ocean")));
    // ElementsAre fixes both number and order, so one more item marked as bought in the content
    // fails here as well.
    EXPECT_THAT(content.player.StickerColors(),
                ElementsAre(content.FindColor("Snow"), content.FindColor("Coal")));
    EXPECT_THAT(content.player.Stickers(), ElementsAre(content.FindSticker("Flame")));
}

// The part is enabled, and it and each object up to the whole are switched on: the part
// shows whenever the whole does.
bool ShownWith(const Component& part, const Component& whole) {
    if (!part.enabled()) return false;
    // Climbs from the part towards the whole and stops before testing the whole itself, which may
    // be switched off. Running out of parents means the part is not below the whole at all, and
    // that counts as not shown; null is tested first so that it is never followed.
    for (const Transform* at = &part.transform(); at != &whole.transform(); at = at->parent()) {
        if (at == nullptr || !at->gameObject().activeSelf()) return false;
    }
    return true;
}

// So that a player who cannot tell two hues apart can still choose.
TEST_F(ShippedShopTest, ColourTilesAndMenuSwatchesNameTheirColours) {
    runtime.Load();
    runtime.Step(1.0f / 60.0f);
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    const std::vector<Ref<ShopItemUI>>* grids[] = {&manager->_carColorsUI,
                                                   &manager->_stickerColorsUI};
    for (const std::vector<Ref<ShopItemUI>>* grid : grids) {
        // An empty grid would pass the loop below without checking a single tile.
        ASSERT_FALSE(grid->empty());
        for (const Ref<ShopItemUI>& tile : *grid) {
            ASSERT_NE(tile->_itemName.Get(), nullptr);
            EXPECT_TRUE(tile->_itemName->transform().IsChildOf(tile->transform()));
            EXPECT_TRUE(ShownWith(*tile->_itemName, *tile));
            EXPECT_EQ(tile->_itemName->text, tile->_currentItem->name);
        }
    }
    const auto* picker = runtime.scene().FindObjectOfType<UIPicker>(true);
    ASSERT_NE(picker, nullptr);
    // The menu holds the car colours the player owns, not the whole catalogue: for a new player
    // two swatches, Crimson and Ocean.
    ASSERT_EQ(picker->colorUIItems.size(), content.player.CarColors().size());
    for (const Ref<UIColorItem>& swatch : picker->colorUIItems) {
        ASSERT_NE(swatch->colorName.Get(), nullptr);
        EXPECT_TRUE(swatch->colorName->transform().IsChildOf(swatch->transform()));
        EXPECT_TRUE(ShownWith(*swatch->colorName, *swatch));
        EXPECT_EQ(swatch->colorName->text, swatch->myColor->name);
    }
}

// The first half compares references and listeners before the runtime is loaded; the second half
// opens the screen and taps through it, following one sticker and one colour to the preview
// materials and the price.
TEST_F(ShippedShopTest, TheScreensControlsCallTheShopDisplayAndItsPreviewsReachThePreviewCar) {
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->_playerContainer, &content.player);
    EXPECT_EQ(display->_currentShopItem, &content.shopItem);
    EXPECT_EQ(display->_shopLists, &content.shopLists);
    // These are the whole panels that hold the grids. The manager's fields of the same names point
    // one level deeper, to the "Tiles" transforms inside them.
    EXPECT_EQ(display->_carColorsParent.Get(), &Object("Catalogue/Car Colours"));
    EXPECT_EQ(display->_stickersParent.Get(), &Object("Catalogue/Stickers"));
    EXPECT_EQ(display->_stickersTab.Get(),
              Object("Catalogue/Tabs/Stickers Tab").GetComponent<Image>());
    EXPECT_EQ(display->_stickersTabIcon.Get(),
              Object("Catalogue/Tabs/Stickers Tab/Icon").GetComponent<Image>());
    EXPECT_EQ(display->_buyButton.Get(), Object("Catalogue/Buy").GetComponent<Button>());
    EXPECT_EQ(display->_buyButtonText.Get(), Object("Catalogue/Buy/Price").GetComponent<Text>());
    EXPECT_EQ(display->_buyButtonTextShadow.Get(),
              Object("Catalogue/Buy/Price Shadow").GetComponent<Text>());
    EXPECT_NE(display->_playerCashBalanceUI.Get(), nullptr);
    const std::pair<const char*, const char*> controls[] = {
        {"Catalogue/Tabs/Car Colours Tab", "EnableCarColorsStore"},
        {"Catalogue/Tabs/Sticker Colours Tab", "EnableStickerColorsStore"},
        {"Catalogue/Tabs/Stickers Tab", "EnableStickersStore"},
        {"Catalogue/Buy", "ImInterestedInThisItem"},
        {"Top Bar/Back", "BackToGarage"},
    };
    for (const auto& [path, method] : controls) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ListenerOf(path).target.Get(), display);
        EXPECT_EQ(ListenerOf(path).method, method);
    }
    // The preview car shows the very materials the screen writes.
    GameObject* car = &Root("Shop Preview Car");
    // The screen flow shows it with the shop.
    EXPECT_FALSE(car->activeSelf());
    auto* body = Object("Tilt/Turntable/Car/Body", "Shop Preview Car").GetComponent<MeshRenderer>();
    auto* decal =
        Object("Tilt/Turntable/Car/Decal", "Shop Preview Car").GetComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(decal, nullptr);
    EXPECT_EQ(body->sharedMaterial(), display->_bodyMaterial);
    EXPECT_EQ(decal->sharedMaterial(), display->_decalMaterial);
    // Without these two checks the comparisons above would also pass with null on both sides.
    ASSERT_NE(display->_bodyMaterial, nullptr);
    ASSERT_NE(display->_decalMaterial, nullptr);

    // Opened as the screen flow opens it, then played by touch.
    runtime.Load();
    runtime.Step(1.0f / 60.0f);
    content.player.SetPlayerBalance(1234.0f);
    Root("Shop Screen").SetActive(true);
    display->EnableStickersStore();
    runtime.Step(1.0f / 60.0f);
    // 1234 is 1.234 thousand, shown with two decimals and a K.
    EXPECT_EQ(display->_playerCashBalanceUI->text, "1.23K");
    // The sticker tab opens with Flame chosen. A new player already owns it, so there is nothing
    // to buy and the button stays hidden.
    EXPECT_EQ(content.shopItem.Item(), content.FindSticker("Flame"));
    EXPECT_FALSE(display->_buyButton->gameObject().activeSelf());
    const StickerSO& stripes = *content.FindSticker("Stripes");
    // The second sticker, Stripes, is not owned: choosing it has to move the decal on the car and
    // bring up the button with its price.
    Tap(*manager->_stickersUI.at(1));
    EXPECT_EQ(content.shopItem.Item(), &stripes);
    EXPECT_EQ(display->_decalMaterial->GetFloat("_OffsetY", -1.0f), stripes.yOffset);
    EXPECT_TRUE(display->_buyButton->gameObject().activeSelf());
    EXPECT_EQ(display->_buyButtonText->text, "200");

    // The tab comes first, because the colour tiles can be touched only while their panel is
    // showing. The third tile is Lime, the first colour beyond the two owned at the start.
    Tap(*display->_carColorsTab);
    Tap(*manager->_carColorsUI.at(2));
    const ColorSO& lime = *content.FindColor("Lime");
    EXPECT_EQ(display->_bodyMaterial->GetFloat("_Hue3", -1.0f), lime.hue);
    EXPECT_EQ(display->_buyButtonText->text, "150");
}

// Rectangles that merely touch do not count: if one ends at x = 10 and the other begins there,
// their overlap has no width. Both sides must be above zero, as a strip without height covers
// nothing either.
bool ShareArea(const Rect& a, const Rect& b) {
    const Rect both = Rect::Overlap(a, b);
    return both.width > 0.0f && both.height > 0.0f;
}

// What the shop shows on each tab with an item to buy chosen: the buy button clear of the grid
// and the tabs, every row of tiles shown only within its panel (the rest scrolls into view),
// each tab's icon a picture beside its label, and the coins pictured too.
TEST_F(ShippedShopTest, OnEveryTabTheButtonTheTilesAndTheTabsKeepTheirOwnPlaces) {
    runtime.Load();
    runtime.Step(1.0f / 60.0f);
    // Less than the 150 that Lime costs, so on the car colours tab the button's place is checked
    // with an item the player cannot afford.
    content.player.SetPlayerBalance(100.0f);
    Root("Shop Screen").SetActive(true);
    runtime.Step(1.0f / 60.0f);
    const Rect catalogue = Object("Catalogue").GetComponent<RectTransform>()->screenRect();
    const Rect tabs = Object("Catalogue/Tabs").GetComponent<RectTransform>()->screenRect();
    struct Tab {
        const char* button;
        const char* grid;
        const std::vector<Ref<ShopItemUI>>* tiles;
    };
    for (const Tab& tab :
         {Tab{"Catalogue/Tabs/Car Colours Tab", "Catalogue/Car Colours", &manager->_carColorsUI},
          Tab{"Catalogue/Tabs/Sticker Colours Tab", "Catalogue/Sticker Colours",
              &manager->_stickerColorsUI},
          Tab{"Catalogue/Tabs/Stickers Tab", "Catalogue/Stickers", &manager->_stickersUI}}) {
        SCOPED_TRACE(tab.grid);
        Tap(*Object(tab.button).GetComponent<Image>());
        // The third item must be one the player does not own, as the buy button hides for owned
        // ones. A new player has two car colours, two sticker colours and one sticker.
        Tap(*tab.tiles->at(2));
        // Stops the test here, since the rectangle of a hidden button would say nothing about what
        // the player sees.
        ASSERT_TRUE(display->_buyButton->gameObject().activeInHierarchy());
        const Rect buy =
            display->_buyButton->gameObject().GetComponent<RectTransform>()->screenRect();
        GameObject& grid = Object(tab.grid);
        ASSERT_NE(grid.GetComponent<RectMask>(), nullptr);
        const Rect view = grid.GetComponent<RectTransform>()->screenRect();
        EXPECT_FALSE(ShareArea(buy, view));
        EXPECT_FALSE(ShareArea(buy, tabs));
        EXPECT_FALSE(ShareArea(view, tabs));
        // An overlap equal to the view itself means that no part of the view sticks out of the
        // catalogue.
        EXPECT_EQ(Rect::Overlap(view, catalogue), view) << "the grid within its panel";
        for (const Ref<ShopItemUI>& tile : *tab.tiles) {
            const RectTransform& place = *tile->gameObject().GetComponent<RectTransform>();
            // The clip rectangle is compared, not the tile's own place: a tile in a lower row may
            // lie outside the view until it is scrolled in, but must never be drawn there.
            EXPECT_EQ(place.clipRect(), view) << tile->_currentItem->name;
        }
    }
    for (const char* tab : {"Car Colours Tab", "Sticker Colours Tab", "Stickers Tab"}) {
        SCOPED_TRACE(tab);
        GameObject& icon = Object(std::string("Catalogue/Tabs/") + tab + "/Icon");
        GameObject& label = Object(std::string("Catalogue/Tabs/") + tab + "/Label");
        EXPECT_NE(icon.GetComponent<Image>()->sprite, nullptr);
        const Rect iconRect = icon.GetComponent<RectTransform>()->screenRect();
        const Text& text = *label.GetComponent<Text>();
        const Rect labelRect = label.GetComponent<RectTransform>()->screenRect();
        ASSERT_FALSE(text.lines().empty());
        for (const TextLine& line : text.lines()) {
            // Line boxes are measured from the label's corner, so that corner is added to get
            // screen positions: a box at 5 in a label at 100 is drawn at 105. The drawn text is
            // compared with the icon, not the label's rectangle, which may be larger than its
            // words.
            const Rect drawn{labelRect.x + line.box.x, labelRect.y + line.box.y, line.box.width,
                             line.box.height};
            EXPECT_FALSE(ShareArea(drawn, iconRect)) << text.text;
            // The same containment test as for the grid: a line that runs past the label's edge
            // gives a smaller overlap and fails.
            EXPECT_EQ(Rect::Overlap(drawn, labelRect), drawn) << text.text << " fits its tab";
        }
    }
    for (const char* coin : {"Top Bar/Balance/Coin", "Catalogue/Buy/Coin"})
        EXPECT_NE(Object(coin).GetComponent<Image>()->sprite, nullptr) << coin;
}

}  // namespace
}  // namespace tarnwick
