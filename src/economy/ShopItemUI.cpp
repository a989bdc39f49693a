/*
 * Binds one shop tile to its item and keeps the item's bought flag, the saved key and the visible
 * badge together. Initialize has to come first: it sets the item and its key, then reads the saved
 * ownership, which SetBought passes to BoughtThisItem when it differs. A tap stores the item in
 * the shared variable and raises a preview event. The highlight comes back through that variable's
 * change callback, which is subscribed only while the tile is enabled.
 */
#include "economy/ShopItemUI.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/ColorSO.h"
#include "data/SaveManager.h"
#include "data/ShopItemVariable.h"
#include "data/StickerSO.h"
#include "economy/FormatFloatToString.h"
#include "gameplay/ColorManager.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tarnwick {

namespace {

constexpr int kSlot = 3;
constexpr float kHighlightedScale = 1.2f;
// What a missing or unreadable key answers: not owned.
constexpr int kNotSaved = -1;
constexpr int kOwned = 1;

}  // namespace

// The key is built from name and index, so changing either leaves an earlier purchase under the
// old key. ShopManager finds a bought item's tile by comparing this same string.
std::string ShopItemUI::SaveStringOf(const ShopItem& item) {
    switch (item.type) {
        case ShopItemType::Color:
            return SaveManager::ColorKey(item.name, item.index);
        case ShopItemType::Sticker:
            return SaveManager::StickerKey(item.name, item.index);
        case ShopItemType::None:
            break;
    }
    return {};
}

void ShopItemUI::OnEnable() {
    Subscribe();
}

void ShopItemUI::OnDisable() {
    Unsubscribe();
}

void ShopItemUI::Subscribe() {
    // Both OnEnable and Initialize come here, so a repeat for the same variable must not add a
    // second callback. If the variable differs, the old one is dropped first.
    if (heard_ == _currentShopItem) return;
    Unsubscribe();
    if (_currentShopItem == nullptr) return;
    heard_ = _currentShopItem;
    token_ =
        heard_->CurrentItemChanged.Add([this](ShopItem*& item) { CurrentShopItemChanged(item); });
}

void ShopItemUI::Unsubscribe() {
    if (heard_ != nullptr) heard_->CurrentItemChanged.Remove(token_);
    heard_ = nullptr;
}

void ShopItemUI::Initialize(ShopItem& item, ShopItemVariable* currentShopItem,
                            const Material* materialTemplate) {
    _currentShopItem = currentShopItem;
    _currentItem = &item;
    // A disabled tile waits for OnEnable to subscribe.
    if (isActiveAndEnabled()) Subscribe();
    // Must precede the settings read below and SetBought, which may write under this key.
    _saveString = SaveStringOf(item);
    if (Text* label = _itemName.Get()) label->text = item.name;
    if (Text* price = _priceUI.Get())
        price->text = FormatFloatToString::FormatNumber(item.price, false);
    if (item.type == ShopItemType::Sticker) ShowSticker();
    if (item.type == ShopItemType::Color) ShowColor(materialTemplate);
    // Sets the badge even when SetBought below changes nothing: with no saved key, -1 is not 1, so
    // owned is false and equals a fresh tile's _bought.
    ShowBadge(item.bought);
    // A key holding anything but the int 1 (another number, or a value of another kind) is
    // not owned.
    const bool owned = runtime().platform().settings.GetInt(_saveString, kNotSaved) == kOwned;
    SetBought(owned);
}

void ShopItemUI::ShowSticker() {
    // The type field and the class are separate facts. If they disagree the cast gives null and
    // the picture is left alone.
    const auto* sticker = dynamic_cast<const StickerSO*>(_currentItem);
    Image* preview = Preview();
    if (preview != nullptr && sticker != nullptr) preview->sprite = sticker->_UISprite;
}

void ShopItemUI::ShowColor(const Material* materialTemplate) {
    if (materialTemplate == nullptr) {
        Warn(noMaterial_, "no material template; the colour is shown on a plain material");
    }
    // A copy per tile, since colouring the shared template would recolour every tile using it.
    ownMaterial_ = materialTemplate != nullptr ? std::make_unique<Material>(*materialTemplate)
                                               : std::make_unique<Material>();
    if (const auto* color = dynamic_cast<const ColorSO*>(_currentItem)) {
        ColorManager::CopyColorPropertiesToShader(*color, *ownMaterial_, kSlot, CopyToWhat::ToUI);
    }
    // The image gets a plain pointer while the tile keeps ownership, so the material must live as
    // long as the image uses it.
    if (Image* preview = Preview()) preview->material = ownMaterial_.get();
}

Image* ShopItemUI::Preview() {
    Image* preview = _preview.Get();
    if (preview == nullptr) {
        Warn(noPreview_, "no preview image; its item is not shown");
    }
    return preview;
}

void ShopItemUI::SetBought(bool bought) {
    // An unchanged state stops here, without another settings write.
    if (bought == _bought) return;
    _bought = bought;
    BoughtThisItem(bought);
}

void ShopItemUI::BoughtThisItem(bool val) {
    // The item belongs to the catalogue, so ShopDisplay and ShopManager see this flag too.
    if (_currentItem != nullptr) _currentItem->bought = val;
    // Ownership is never taken back: nothing is written for false, and no key is deleted.
    if (val) runtime().platform().settings.SetInt(_saveString, kOwned);
    ShowBadge(val);
}

// The price and the bought badge share their place: one of them shows.
void ShopItemUI::ShowBadge(bool shown) {
    if (GameObject* badge = _boughtObject.Get()) badge->SetActive(shown);
    if (GameObject* price = _priceObject.Get()) price->SetActive(!shown);
}

void ShopItemUI::ShowThisItem() {
    if (_currentItem == nullptr) return;
    // Set before the event is raised, so the selection is already current when the preview is
    // handled.
    if (_currentShopItem != nullptr) _currentShopItem->SetItem(_currentItem);
    RaiseFor(*_currentItem, EventNames::PreviewThisColor, EventNames::PreviewThisSticker);
}

// Shared by tile previews and ShopDisplay's purchase requests, which differ only in event names.
// The cast gives listeners the concrete type they take, and an item whose type and class disagree
// raises nothing.
void ShopItemUI::RaiseFor(ShopItem& item, EventName forColor, EventName forSticker) {
    if (item.type == ShopItemType::Color) {
        if (auto* color = dynamic_cast<ColorSO*>(&item)) {
            EventManager::TriggerEvent(forColor, *color);
        }
    } else if (item.type == ShopItemType::Sticker) {
        if (auto* sticker = dynamic_cast<StickerSO*>(&item)) {
            EventManager::TriggerEvent(forSticker, *sticker);
        }
    }
}

// Compares object identity, not keys. A null item removes the highlight.
void ShopItemUI::CurrentShopItemChanged(ShopItem* item) {
    const bool previewed = item != nullptr && _currentItem != nullptr && item == _currentItem;
    if (Image* background = _previewBackground.Get()) background->SetEnabled(previewed);
    // Set from one rather than multiplied onto the current scale, so a repeated highlight stays at
    // 1.2 instead of growing to 1.44.
    transform().SetLocalScale(Vector3::one * (previewed ? kHighlightedScale : 1.0f));
}

}  // namespace tarnwick
