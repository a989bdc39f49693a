/*
 * Builds the shop screen in code and lets tests drive it through taps, with doubles for the
 * purchase popup and the wallet. The popup double holds the accept and reject callbacks until a
 * test chooses one. The wallet double answers the two "try this item" events: it charges the store
 * and raises a bought event, or raises the no-fund event and charges nothing. Display and manager
 * point at the same store, current item and catalogue, all of them members of the fixture, so the
 * scene must be gone before those members are. A test calls OpenShop first, because the screen is
 * built hidden.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/ColorSO.h"
#include "data/PlayerDatabaseVariable.h"
#include "data/ShopItemVariable.h"
#include "data/ShopListsSO.h"
#include "data/StickerSO.h"
#include "economy/PopupPanel.h"
#include "economy/ShopDisplay.h"
#include "economy/ShopItemUI.h"
#include "economy/ShopManager.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"
#include "support/BusRecorder.h"
#include "support/InterfaceTest.h"

namespace tarnwick {

// The purchase popup as the shop screen sees it: it keeps what it was given, and its two
// buttons hide it, then call back.
class RecordingPopup : public PopupPanel {
public:
    std::string text;
    bool showButtons = false;
    // Goes up on each Initialize, so a test can tell a second opening with the same text from no
    // opening at all.
    int initializations = 0;

    // Replaces the text, the flag and both callbacks of the previous opening. It doesn't activate
    // the panel; that is left to the caller.
    void Initialize(std::string body, bool buttons, Callback accept, Callback reject) override {
        text = std::move(body);
        showButtons = buttons;
        accept_ = std::move(accept);
        reject_ = std::move(reject);
        ++initializations;
    }
    void Accept() { Close(accept_); }
    void Reject() { Close(reject_); }

private:
    // The panel is hidden before the callback runs, so the callback already finds the popup
    // closed, and if it shows the popup again that isn't undone afterwards. An empty callback just
    // closes the panel.
    void Close(const Callback& callback) {
        gameObject().SetActive(false);
        if (callback) callback();
    }
    Callback accept_;
    Callback reject_;
};

// The wallet as far as the shop needs it: a confirmed item is paid for when the balance covers
// it, else "No Sufficient Fund"; an owned item is ignored.
class WalletDouble : public Component {
public:
    // Must be set before the first try event, since Buy uses it unchecked. Enabling the component
    // only subscribes, so setting it right after AddComponent is early enough.
    PlayerDatabaseVariable* store = nullptr;

protected:
    void OnEnable() override {
        EventManager::StartListening(EventNames::TryThisColorItem,
                                     Listen<&WalletDouble::Color>(this));
        EventManager::StartListening(EventNames::TryThisStickerItem,
                                     Listen<&WalletDouble::Sticker>(this));
    }
    // Mirrors OnEnable pair by pair: the same event with the same handler, so a disabled wallet no
    // longer charges anything.
    void OnDisable() override {
        EventManager::StopListening(EventNames::TryThisColorItem,
                                    Listen<&WalletDouble::Color>(this));
        EventManager::StopListening(EventNames::TryThisStickerItem,
                                    Listen<&WalletDouble::Sticker>(this));
    }

private:
    void Color(ColorSO& item) { Buy(item, EventNames::BoughtThisColor); }
    void Sticker(StickerSO& item) { Buy(item, EventNames::BoughtThisSticker); }
    // One body serves colours and stickers, as both have a bought flag and a price. With a balance
    // of 1000, Star at 500 leaves 500 and raises its bought event, while Blue at 1500 gives -500,
    // so the balance stays at 1000. The bought flag is read but not set here; marking the item is
    // up to whoever listens to the bought event.
    template <class Item>
    void Buy(Item& item, EventName bought) {
        if (item.bought) return;
        const float remainder = store->PlayerBalance() - item.price;
        // The comparison is strict, so a price equal to the balance goes through and leaves 0.
        if (remainder < 0.0f) return EventManager::TriggerEvent(EventNames::NoSufficientFund);
        // Stored before the event is raised, so a listener that reads the balance sees the reduced
        // amount.
        store->SetPlayerBalance(remainder);
        EventManager::TriggerEvent(bought, item);
    }
};

// The shop screen built as the scene file builds it: a catalogue of three car colours (Crimson
// owned from the start, Blue at 1500, Red at 100), three sticker colours (Snow owned, Gold at
// 200, Red at 250: the two Reds are both number 3) and two stickers (Flame owned, Star at 500);
// tile templates in the prefab library; a canvas with the balance, three tabs over three grids,
// the buy button with its price and shadow, a back button and the popup. The shop manager sits
// outside the screen, which starts hidden as the screen flow keeps it.
class ShopScreenTest : public InterfaceTest {
protected:
    // The order matters: the manager takes its tile templates from MakeTemplates and its grids
    // from MakeScreen. The recorder is attached after the building, so a test's log starts with a
    // finished scene. The 1000 balance covers every unowned item except Blue at 1500.
    ShopScreenTest() {
        MakeCatalogue();
        MakeTemplates();
        MakeScreen();
        MakeManager();
        recorder.Attach(*bus);
        store.SetPlayerBalance(1000.0f);
    }
    // The screen's subscriptions go before the store and the catalogue they point into.
    ~ShopScreenTest() override { runtime.scene().Clear(); }

    // What the screen flow does on "Open Shop".
    void OpenShop() {
        // Activated before a store is chosen, so the display works on a live screen. The shop
        // therefore opens on the stickers tab, and one frame runs before the test looks at it.
        screen->SetActive(true);
        display->EnableStickersStore();
        Step();
    }

    // The touch is aimed at a screen position and not at the widget, so what lies over the
    // widget's centre matters. Two frames run before the test goes on.
    void Tap(const Component& widget) {
        world.input.Press(CentreOf(widget)).Lift();
        Step(2);
    }
    // The widget's object must have a RectTransform; the result of the lookup is used unchecked.
    static Vector2 CentreOf(const Component& widget) {
        return widget.gameObject().GetComponent<RectTransform>()->screenRect().center();
    }

    // An index past the end throws from at(), which fails the test instead of reading stray
    // memory. The Ref itself must still point at a live tile.
    ShopItemUI& Tile(const std::vector<Ref<ShopItemUI>>& tiles, std::size_t k) const {
        return *tiles.at(k).Get();
    }
    static bool BadgeShown(const ShopItemUI& tile) { return tile._boughtObject->activeSelf(); }
    // Needs both signs at once, the visible background and the enlarged scale. The scale is
    // compared exactly, so a tile at any size other than 1.2 counts as not highlighted.
    static bool Highlighted(const ShopItemUI& tile) {
        return tile._previewBackground->enabled() && tile.transform().localScale().x == 1.2f;
    }
    bool BuyButtonShown() const { return buyButton->gameObject().activeSelf(); }
    bool PopupShown() const { return popup->gameObject().activeSelf(); }

    int Count(const std::string& event) const {
        return static_cast<int>(std::count(recorder.events.begin(), recorder.events.end(), event));
    }

    // Created by a member initializer, hence before the constructor body adds the components that
    // subscribe to events.
    EventManager* bus = &Create("EventManager").AddComponent<EventManager>();
    BusRecorder recorder;

    PlayerDatabaseVariable store{world.settings};
    ShopItemVariable shopItem;
    ShopListsSO lists;
    // Fixed arrays keep their elements in place, which the raw pointers in the lists rely on.
    std::array<ColorSO, 3> carColors;
    std::array<ColorSO, 3> stickerColors;
    std::array<StickerSO, 2> stickers;
    std::unique_ptr<Texture> flameTexture = Texture::Solid("flame", 2, 2, Color::white);
    std::unique_ptr<Texture> starTexture = Texture::Solid("star", 2, 2, Color::black);
    // Declared after the textures because each sprite takes a raw texture pointer while the
    // members are being initialized in declaration order.
    std::array<Sprite, 2> pictures{Sprite{"Flame", flameTexture.get(), {0, 0, 2, 2}},
                                   Sprite{"Star", starTexture.get(), {0, 0, 2, 2}}};

    Material swatchMaterial{"Paint", "Shop Swatch"};
    Material bodyMaterial{"Paint", "Preview Body"};
    Material decalMaterial{"Paint", "Preview Decal"};

    GameObject* colorTemplate = nullptr;
    GameObject* stickerTemplate = nullptr;
    GameObject* screen = nullptr;
    ShopDisplay* display = nullptr;
    ShopManager* manager = nullptr;
    Text* balance = nullptr;
    // Grids, tabs and icons share one index: 0 for car colours, 1 for sticker colours, 2 for
    // stickers.
    std::array<GameObject*, 3> grids{};
    std::array<Image*, 3> tabs{};
    std::array<Image*, 3> icons{};
    Button* buyButton = nullptr;
    Text* price = nullptr;
    Text* priceShadow = nullptr;
    Button* backButton = nullptr;
    RecordingPopup* popup = nullptr;
    WalletDouble* wallet = nullptr;

private:
    void MakeCatalogue() {
        const char* carNames[] = {"Crimson", "Blue", "Red"};
        const float carPrices[] = {0, 1500, 100};
        const char* stickerColorNames[] = {"Snow", "Gold", "Red"};
        const float stickerColorPrices[] = {0, 200, 250};
        for (std::size_t k = 0; k < 3; ++k) {
            carColors[k].name = carNames[k];
            carColors[k].price = carPrices[k];
            // Hues run 10, 11, 12 for the car and 100, 101, 102 for the stickers, so a hue tells
            // which list and which entry it came from: 11 is Blue, 101 is Gold.
            carColors[k].hue = 10.0f + static_cast<float>(k);
            stickerColors[k].name = stickerColorNames[k];
            stickerColors[k].price = stickerColorPrices[k];
            stickerColors[k].hue = 100.0f + static_cast<float>(k);
        }
        // Ownership comes from this flag; the zero price of these entries doesn't grant it.
        carColors[0].bought = stickerColors[0].bought = true;
        const char* stickerNames[] = {"Flame", "Star"};
        const float stickerPrices[] = {0, 500};
        for (std::size_t k = 0; k < 2; ++k) {
            stickers[k].name = stickerNames[k];
            stickers[k].price = stickerPrices[k];
            stickers[k]._UISprite = stickers[k]._spriteFill = &pictures[k];
            stickers[k].yOffset = 0.05f * static_cast<float>(k + 1);
        }
        stickers[0].bought = true;
        // Both lists get the same pointers in the same order, so an index found in one fits the
        // other.
        lists._carColorsIndices = lists._carColors = {&carColors[0], &carColors[1], &carColors[2]};
        lists._stickerColorsIndices =
            lists._stickerColors = {&stickerColors[0], &stickerColors[1], &stickerColors[2]};
        lists._stickersIndices = lists._stickers = {&stickers[0], &stickers[1]};
        // Called last, when all six lists are filled and the owned items are marked.
        lists.AfterLoad();
    }

    // A tile: its preview image, a highlight behind it, a badge, a name label, a price in the
    // badge's place, and a button calling it.
    GameObject& MakeTile(const std::string& name) {
        GameObject& tile = runtime.prefabs().CreateObject(name);
        Place(tile, 0, 0, 150, 150);
        // Created first among the children, so as the earliest sibling it is drawn beneath the
        // preview.
        GameObject& highlight = runtime.prefabs().CreateObject("Highlight", &tile.transform());
        Place(highlight, 0, 0, 150, 150);
        GameObject& preview = runtime.prefabs().CreateObject("Preview", &tile.transform());
        Place(preview, 10, 10, 130, 130);
        GameObject& badge = runtime.prefabs().CreateObject("Badge", &tile.transform());
        Place(badge, 100, 100, 50, 50);
        GameObject& label = runtime.prefabs().CreateObject("Name", &tile.transform());
        Place(label, 0, 110, 150, 40);
        GameObject& price = runtime.prefabs().CreateObject("Price", &tile.transform());
        Place(price, 0, 0, 150, 40);
        GameObject& amount = runtime.prefabs().CreateObject("Amount", &price.transform());
        Place(amount, 40, 0, 110, 40);
        auto& item = tile.AddComponent<ShopItemUI>();
        item._priceObject = &price;
        item._priceUI = &amount.AddComponent<Text>();
        item._itemName = &label.AddComponent<Text>();
        item._previewBackground = &highlight.AddComponent<Image>();
        item._preview = &preview.AddComponent<Image>();
        item._boughtObject = &badge;
        // The badge covers the tile's corner from 100 to 150 both ways; as it is no raycast
        // target, a touch there isn't caught by it.
        badge.AddComponent<Image>().raycastTarget = false;
        tile.AddComponent<Image>();
        // The method is bound by its name as text, so renaming ShowThisItem has to be repeated
        // here; the compiler won't notice a mismatch.
        tile.AddComponent<Button>().onClick.push_back({&item, "ShowThisItem"});
        return tile;
    }

    void MakeTemplates() {
        colorTemplate = &MakeTile("Colour Tile");
        stickerTemplate = &MakeTile("Sticker Tile");
    }

    // Reads the display pointer at the time of the call, so MakeScreen has to add the ShopDisplay
    // before it makes its first button. The method name must match one that the display answers
    // to.
    Button& MakeButton(const std::string& name, GameObject& parent, float x, float y,
                       const char* method) {
        Button& button =
            MakeImage(name, parent, x, y, 200, 120).gameObject().AddComponent<Button>();
        button.onClick.push_back({display, method});
        return button;
    }

    Text& MakeText(const std::string& name, GameObject& parent, float x, float y) {
        GameObject& object = Create(name, &parent.transform());
        Place(object, x, y, 200, 100);
        return object.AddComponent<Text>();
    }

    void MakeScreen() {
        screen = &MakeCanvas("Shop Screen", 2);
        display = &screen->AddComponent<ShopDisplay>();
        balance = &MakeText("Balance", *screen, 800, 1800);
        const char* names[] = {"Car Colours", "Sticker Colours", "Stickers"};
        const char* methods[] = {"EnableCarColorsStore", "EnableStickerColorsStore",
                                 "EnableStickersStore"};
        for (std::size_t k = 0; k < 3; ++k) {
            // Tabs start at x 50, 350 and 650 and are 200 wide, which leaves 100 between
            // neighbours.
            Button& tab = MakeButton(std::string(names[k]) + " Tab", *screen,
                                     50.0f + 300.0f * static_cast<float>(k), 1600, methods[k]);
            tabs[k] = tab.gameObject().GetComponent<Image>();
            icons[k] = &MakeImage("Icon", tab.gameObject(), 50, 10, 100, 100);
            // The icon spans 50 to 150 by 10 to 110 of a 200 by 120 tab and so covers its centre
            // (100, 60), just where Tap aims. Leaving it out of raycasts lets the touch reach the
            // tab.
            icons[k]->raycastTarget = false;
            grids[k] = &Create(std::string(names[k]) + " Grid", &screen->transform());
            // All three grids fill the same strip, so they overlap whenever more than one is
            // active.
            Place(*grids[k], 0, 1200, 1080, 200);
            grids[k]->AddComponent<HorizontalLayoutGroup>().spacing = 20;
        }
        buyButton = &MakeButton("Buy", *screen, 440, 400, "ImInterestedInThisItem");
        // Made before the price at the same position, so the price is drawn over its shadow.
        priceShadow = &MakeText("Price Shadow", buyButton->gameObject(), 0, 0);
        price = &MakeText("Price", buyButton->gameObject(), 0, 0);
        backButton = &MakeButton("Back", *screen, 50, 1800, "BackToGarage");
        GameObject& panel = Create("Popup", &screen->transform());
        Place(panel, 140, 700, 800, 400);
        popup = &panel.AddComponent<RecordingPopup>();

        display->_playerContainer = &store;
        display->_currentShopItem = &shopItem;
        display->_shopLists = &lists;
        display->_bodyMaterial = &bodyMaterial;
        display->_decalMaterial = &decalMaterial;
        display->_playerCashBalanceUI = balance;
        display->_carColorsParent = grids[0];
        display->_stickerColorsParent = grids[1];
        display->_stickersParent = grids[2];
        display->_carColorsTab = tabs[0];
        display->_stickerColorsTab = tabs[1];
        display->_stickersTab = tabs[2];
        display->_carColorsTabIcon = icons[0];
        display->_stickerColorsTabIcon = icons[1];
        display->_stickersTabIcon = icons[2];
        display->_buyButton = buyButton;
        display->_buyButtonText = price;
        display->_buyButtonTextShadow = priceShadow;
        display->_purchasingPopup = Ref<PopupPanel>(popup);
        // Two clearly different tints let a test tell a picked tab from the others by colour.
        display->picked = Color(1, 1, 1, 1);
        display->notPicked = Color(0.25f, 0.25f, 0.25f, 1);
        // Hidden only after every field of the display is wired, so the next activation finds it
        // complete.
        screen->SetActive(false);
    }

    // Hands the manager the same lists, store and current item as the display, so a choice made on
    // one side is seen by the other. The wallet sits on the manager's object and therefore keeps
    // listening while the screen is hidden.
    void MakeManager() {
        GameObject& object = Create("Shop Manager");
        manager = &object.AddComponent<ShopManager>();
        manager->_shopLists = &lists;
        manager->_playerContainer = &store;
        manager->_currentShopItem = &shopItem;
        manager->_colorTemplateUI = colorTemplate->GetComponent<ShopItemUI>();
        manager->_stickerTemplateUI = stickerTemplate->GetComponent<ShopItemUI>();
        manager->_materialTemplate = &swatchMaterial;
        manager->_carColorsParent = &grids[0]->transform();
        manager->_stickerColorsParent = &grids[1]->transform();
        manager->_stickersParent = &grids[2]->transform();
        wallet = &object.AddComponent<WalletDouble>();
        wallet->store = &store;
    }
};

}  // namespace tarnwick
