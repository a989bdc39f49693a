/*
 * Keeps the shop screen in step with the shared previewed-item variable, the player's balance and
 * the event bus. A tab or a tile puts an item into that variable, and its change callback decides
 * whether the buy button shows and at what price. Preview events are written onto the body or
 * decal material. A purchase runs from ImInterestedInThisItem through the popup's accept callback
 * to a "try" event, and the outcome comes back as further events. Everything heard is added in
 * OnEnable and removed in OnDisable, so the callbacks holding this component are dropped when it
 * is disabled.
 */
#include "economy/ShopDisplay.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/ColorSO.h"
#include "data/PlayerDatabaseVariable.h"
#include "data/ShopItemVariable.h"
#include "data/ShopListsSO.h"
#include "data/StickerSO.h"
#include "economy/FormatFloatToString.h"
#include "economy/PopupPanel.h"
#include "economy/ShopItemUI.h"
#include "gameplay/ColorManager.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialVocabulary.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tarnwick {

namespace {

constexpr int kSlot = 3;
constexpr const char* kNoFundText = "No sufficient fund..!";

// Formats exactly as the tile does for its own price, so tile, buy button and popup read the same.
std::string Price(const ShopItem& item) {
    return FormatFloatToString::FormatNumber(item.price, false);
}

// An unset reference is skipped, so a screen lacking some parts still runs.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* found = object.Get()) found->SetActive(active);
}

void Write(const Ref<Text>& label, const std::string& text) {
    if (Text* found = label.Get()) found->text = text;
}

}  // namespace

// The one list of what this component hears on the bus, so adding and removing never drift
// apart.
template <class Action>
void ShopDisplay::ForEachListener(Action action) {
    action(EventNames::NoSufficientFund, Listen<&ShopDisplay::NoFund>(this));
    action(EventNames::RemoveBuyButton, Listen<&ShopDisplay::RemoveBuyButton>(this));
    action(EventNames::PreviewThisColor, Listen<&ShopDisplay::PreviewColor>(this));
    action(EventNames::PreviewThisSticker, Listen<&ShopDisplay::PreviewSticker>(this));
}

void ShopDisplay::OnEnable() {
    ForEachListener(kStartListening);
    Subscribe();
    WarnOfMissingData();
    // Initialize writes the balance itself, so the label is right before the first change arrives.
    Initialize();
}

// Most null checks on these two pointers are silent, so this is where their absence is reported.
// The screen still opens without them.
void ShopDisplay::WarnOfMissingData() {
    if (_playerContainer == nullptr) {
        Warn(noStore_, "no player data store; the balance is not shown");
    }
    if (_currentShopItem == nullptr) {
        Warn(noItem_, "no previewed item; nothing can be selected or bought");
    }
}

// The next opening starts with nothing previewed.
void ShopDisplay::OnDisable() {
    ForEachListener(kStopListening);
    Unsubscribe();
    // Cleared after Unsubscribe, so this screen's own callback does not react while it is closing.
    if (_currentShopItem != nullptr) _currentShopItem->SetItem(nullptr);
}

void ShopDisplay::Subscribe() {
    // The object subscribed to is remembered apart from the public field. If the field is
    // reassigned while the screen is open, Unsubscribe still gives the token back to the object
    // that issued it.
    heardStore_ = _playerContainer;
    if (heardStore_ != nullptr) {
        balanceToken_ = heardStore_->PlayerBalanceChanged.Add(
            [this](PlayerDatabaseVariable& store) { PlayerBalanceChanged(store); });
    }
    heardItem_ = _currentShopItem;
    if (heardItem_ != nullptr) {
        // One handler serves both events: a purchase only needs the button worked out again from
        // the item's bought flag. Each event issues its own token, so both must be kept.
        auto changed = [this](ShopItem*& item) { CurrentShopItemChanged(item); };
        itemChangedToken_ = heardItem_->CurrentItemChanged.Add(changed);
        itemBoughtToken_ = heardItem_->CurrentItemBought.Add(changed);
    }
}

void ShopDisplay::Unsubscribe() {
    if (heardStore_ != nullptr) heardStore_->PlayerBalanceChanged.Remove(balanceToken_);
    if (heardItem_ != nullptr) {
        heardItem_->CurrentItemChanged.Remove(itemChangedToken_);
        heardItem_->CurrentItemBought.Remove(itemBoughtToken_);
    }
    // With both pointers cleared, a second Unsubscribe does nothing and no old token is used
    // again.
    heardStore_ = nullptr;
    heardItem_ = nullptr;
}

// No tab is selected and no grid shown until one of the tabs is chosen.
void ShopDisplay::Initialize() {
    if (_playerContainer != nullptr) PlayerBalanceChanged(*_playerContainer);
    HidePopup();
    ShowBuyButton(false);
    SetActive(_carColorsParent, false);
    SetActive(_stickerColorsParent, false);
    SetActive(_stickersParent, false);
    ColorTab(_carColorsTab, _carColorsTabIcon, false);
    ColorTab(_stickerColorsTab, _stickerColorsTabIcon, false);
    ColorTab(_stickersTab, _stickersTabIcon, false);
}

void ShopDisplay::PlayerBalanceChanged(PlayerDatabaseVariable& store) {
    Write(_playerCashBalanceUI, FormatFloatToString::FormatNumber(store.PlayerBalance(), false));
}

void ShopDisplay::EnableCarColorsStore() {
    SelectTab(Tab::CarColors);
}

void ShopDisplay::EnableStickerColorsStore() {
    SelectTab(Tab::StickerColors);
}

void ShopDisplay::EnableStickersStore() {
    SelectTab(Tab::Stickers);
}

// Selects the tab's first item, which the buy button and the tiles follow; nothing is
// previewed on the car until a tile is tapped.
void ShopDisplay::SelectTab(Tab tab) {
    SetActive(_carColorsParent, tab == Tab::CarColors);
    SetActive(_stickerColorsParent, tab == Tab::StickerColors);
    SetActive(_stickersParent, tab == Tab::Stickers);
    ColorTab(_carColorsTab, _carColorsTabIcon, tab == Tab::CarColors);
    ColorTab(_stickerColorsTab, _stickerColorsTabIcon, tab == Tab::StickerColors);
    ColorTab(_stickersTab, _stickersTabIcon, tab == Tab::Stickers);
    // An empty tab yields null here, which clears the previous tab's item, so it cannot be bought
    // from the new tab.
    if (_currentShopItem != nullptr) _currentShopItem->SetItem(FirstEntryOf(tab));
    _isCurrentItemIsCarColor = tab == Tab::CarColors;
}

// Background and icon take opposite colours, so the icon stands out in either state. With the
// defaults, a selected tab has a white background and a half-grey icon, and an unselected one the
// reverse.
void ShopDisplay::ColorTab(const Ref<Image>& background, const Ref<Image>& icon,
                           bool selected) const {
    if (Image* found = background.Get()) found->color = selected ? picked : notPicked;
    if (Image* found = icon.Get()) found->color = selected ? notPicked : picked;
}

// None for an empty list, or for an empty first entry.
ShopItem* ShopDisplay::FirstEntryOf(Tab tab) const {
    if (_shopLists == nullptr) return nullptr;
    // Generic because the lists hold different pointer types. Converting their entries to
    // ShopItem* needs the full ColorSO and StickerSO definitions, hence those includes.
    auto first = [](const auto& list) -> ShopItem* {
        return list.empty() ? nullptr : list.front();
    };
    switch (tab) {
        case Tab::CarColors:
            return first(_shopLists->_carColors);
        case Tab::StickerColors:
            return first(_shopLists->_stickerColors);
        case Tab::Stickers:
            return first(_shopLists->_stickers);
    }
    return nullptr;
}

// Runs for a new selection and for a purchase. A null item only hides the button and leaves its
// old text, which is rewritten before the button is shown for another item.
void ShopDisplay::CurrentShopItemChanged(ShopItem* item) {
    if (item == nullptr) {
        ShowBuyButton(false);
    } else if (item->bought) {
        ShowBuyButton(false);
        WritePrice("");
    } else {
        ShowBuyButton(true);
        WritePrice(Price(*item));
    }
}

void ShopDisplay::ShowBuyButton(bool shown) {
    if (Button* button = _buyButton.Get()) button->gameObject().SetActive(shown);
}

void ShopDisplay::WritePrice(const std::string& price) {
    Write(_buyButtonText, price);
    // The shadow is a separate label and has to carry the same string as the text above it.
    Write(_buyButtonTextShadow, price);
}

// The selected tab picks the material, not the colour itself. The assigned material is changed in
// place, unlike a tile, which colours its own copy.
void ShopDisplay::PreviewColor(ColorSO& color) {
    Material* material = _isCurrentItemIsCarColor
                             ? PreviewMaterial(_bodyMaterial, noBodyMaterial_, "body")
                             : PreviewMaterial(_decalMaterial, noDecalMaterial_, "decal");
    if (material != nullptr) {
        ColorManager::CopyColorPropertiesToShader(color, *material, kSlot, CopyToWhat::ToCar);
    }
}

// A sticker without a fill picture shows none, rather than the one previewed before it.
void ShopDisplay::PreviewSticker(StickerSO& sticker) {
    Material* decal = PreviewMaterial(_decalMaterial, noDecalMaterial_, "decal");
    if (decal == nullptr) return;
    decal->SetTexture(MaterialVocabulary::kBaseMap,
                      sticker._spriteFill != nullptr ? sticker._spriteFill->texture() : nullptr);
    // Written for each sticker, since the material would otherwise keep the offset of the one
    // before.
    decal->SetFloat(MaterialVocabulary::kOffsetY, sticker.yOffset);
}

// Each material brings its own warning, so reporting a missing body does not silence a missing
// decal. The null is passed back and the caller skips the preview.
Material* ShopDisplay::PreviewMaterial(Material* material, OnceWarning& warning, const char* what) {
    if (material == nullptr) {
        Warn(warning, std::string("no ") + what + " material; previews there are not shown");
    }
    return material;
}

void ShopDisplay::ImInterestedInThisItem() {
    ShopItem* item = _currentShopItem != nullptr ? _currentShopItem->Item() : nullptr;
    if (item == nullptr) return;
    PopupPanel* popup = OpenPopup();
    if (popup == nullptr) return;
    // The markup colours the price white.
    popup->Initialize(
        "ARE YOU SURE YOU WANT TO BUY THIS ITEM FOR <color=white>" + Price(*item) + "</color> ?",
        true,
        [self = Ref<ShopDisplay>(this)] {
            // The popup holds this callback after the function returns, so it keeps a Ref and
            // resolves it on accept. If the screen is gone by then, nothing happens.
            if (ShopDisplay* display = self.Get()) display->IWantThisItem();
        },
        {});
}

// The wallet answers at once: the item bought, or "No Sufficient Fund".
void ShopDisplay::IWantThisItem() {
    // Read again instead of being carried by the popup, so the request is for the item selected at
    // the moment of accepting.
    ShopItem* item = _currentShopItem != nullptr ? _currentShopItem->Item() : nullptr;
    if (item != nullptr) {
        // Only a request: neither the balance nor the bought flag is touched here.
        ShopItemUI::RaiseFor(*item, EventNames::TryThisColorItem, EventNames::TryThisStickerItem);
    }
}

// Reuses the purchase popup with empty callbacks, so the earlier question's accept action is
// replaced. The popup is hidden again after kNoFundSeconds, 2 seconds.
void ShopDisplay::NoFund() {
    if (PopupPanel* popup = OpenPopup()) popup->Initialize(kNoFundText, false, {}, {});
    Invoke<&ShopDisplay::DisablePurchasingPopup>(kNoFundSeconds);
}

void ShopDisplay::DisablePurchasingPopup() {
    HidePopup();
}

// ShopManager raises this as the last step of a purchase, after the tile has marked the item
// bought.
void ShopDisplay::RemoveBuyButton() {
    ShowBuyButton(false);
}

void ShopDisplay::BackToGarage() {
    EventManager::TriggerEvent(EventNames::TakeMeBackToTheGarage);
}

PopupPanel* ShopDisplay::OpenPopup() {
    PopupPanel* popup = _purchasingPopup.Get();
    if (popup == nullptr) {
        Warn(noPopup_, "no purchasing popup; purchases cannot be confirmed");
        return nullptr;
    }
    // Activated before it is returned, so callers fill a popup that is already switched on.
    popup->gameObject().SetActive(true);
    return popup;
}

// Silent when there is no popup, because Initialize calls this at each opening. OpenPopup gives
// the warning once one is really needed.
void ShopDisplay::HidePopup() {
    if (PopupPanel* popup = _purchasingPopup.Get()) popup->gameObject().SetActive(false);
}

}  // namespace tarnwick
