#include "economy/ShopManager.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/ColorSO.h"
#include "data/PlayerDatabaseVariable.h"
#include "data/SaveManager.h"
#include "data/ShopListsSO.h"
#include "data/StickerSO.h"
#include "economy/ShopItemUI.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"

namespace tarnwick {

// The one list of what this component hears, so adding and removing never drift apart.
template <class Action>
void ShopManager::ForEachListener(Action action) {
    action(EventNames::BoughtThisColor, Listen<&ShopManager::BoughtColor>(this));
    action(EventNames::BoughtThisSticker, Listen<&ShopManager::BoughtSticker>(this));
}

void ShopManager::OnEnable() {
    ForEachListener(kStartListening);
}

void ShopManager::OnDisable() {
    ForEachListener(kStopListening);
}

void ShopManager::Start() {
    GenerateShop();
}

// A Grid is put together anew for each use, but its tile list and warning refer to this
// component's members: tiles added by BuildGrid are the ones Bought searches later. The values are
// given by position, so their order must follow Grid's members. Source and palette are null when
// their owner is missing, and the users of a Grid check for that.
ShopManager::Grid<ColorSO> ShopManager::CarColorsGrid() {
    return {
        "car colours",     _shopLists != nullptr ? &_shopLists->CarColors() : nullptr,
        _colorTemplateUI,  _carColorsParent,
        _carColorsUI,      _playerContainer != nullptr ? &_playerContainer->CarColors() : nullptr,
        _materialTemplate, carColorsGrid_};
}

ShopManager::Grid<ColorSO> ShopManager::StickerColorsGrid() {
    return {"sticker colours",
            _shopLists != nullptr ? &_shopLists->StickerColors() : nullptr,
            _colorTemplateUI,
            _stickerColorsParent,
            _stickerColorsUI,
            _playerContainer != nullptr ? &_playerContainer->StickerColors() : nullptr,
            _materialTemplate,
            stickerColorsGrid_};
}

// Stickers pass no material, because a tile uses the template only for colour items.
ShopManager::Grid<StickerSO> ShopManager::StickersGrid() {
    return {"stickers",
            _shopLists != nullptr ? &_shopLists->Stickers() : nullptr,
            _stickerTemplateUI,
            _stickersParent,
            _stickersUI,
            _playerContainer != nullptr ? &_playerContainer->Stickers() : nullptr,
            nullptr,
            stickersGrid_};
}

void ShopManager::GenerateShop() {
    if (_shopLists == nullptr) {
        Warn(noCatalogue_,
             "no shop lists; the shop stays empty and the palettes keep "
             "their authored items");
    }
    if (_playerContainer == nullptr) {
        Warn(noStore_, "no player data store; owned items reach no palette");
    }
    BuildGrid(CarColorsGrid());
    BuildGrid(StickerColorsGrid());
    BuildGrid(StickersGrid());
    EventManager::TriggerEvent(EventNames::ColorAndStickerListsUpdated);
}

// Without a tile template or a container the grid is not built and its palette keeps what it
// was authored with, so the player can still paint; nothing saved is touched.
template <class Item>
void ShopManager::BuildGrid(const Grid<Item>& grid) {
    if (grid.source == nullptr) return;
    const ShopItemUI* original = grid.tileTemplate.Get();
    Transform* container = grid.container.Get();
    if (original == nullptr || container == nullptr) {
        Warn(grid.warning, std::string("no ") +
                               (original == nullptr ? "tile template" : "container") + " for the " +
                               grid.name +
                               "; that grid stays empty and its palette keeps its "
                               "authored items");
        return;
    }
    grid.tiles.clear();
    if (grid.palette != nullptr) grid.palette->clear();
    for (Item* entry : *grid.source) {
        // An empty entry ends the grid.
        if (entry == nullptr) return;
        ShopItemUI* tile = CloneTile(*original, *container);
        if (tile == nullptr) return;
        tile->Initialize(*entry, _currentShopItem, grid.material);
        grid.tiles.emplace_back(tile);
        // Read after the tile restored ownership from the settings store.
        if (entry->bought && grid.palette != nullptr) grid.palette->push_back(entry);
    }
}

ShopItemUI* ShopManager::CloneTile(const ShopItemUI& original, Transform& container) {
    GameObject* clone = scene().Instantiate(original.gameObject(), &container);
    // A clone without the tile component counts as a failure too, so the caller has just one null
    // to check.
    return clone != nullptr ? clone->GetComponent<ShopItemUI>() : nullptr;
}

void ShopManager::BoughtColor(ColorSO& color) {
    // The colour's own flag picks the palette, whichever tab is open in the shop.
    if (color.isCarColor) {
        Bought(color, CarColorsGrid(), EventNames::ColorListUpdated);
    } else {
        Bought(color, StickerColorsGrid(), EventNames::ColorListUpdated);
    }
}

void ShopManager::BoughtSticker(StickerSO& sticker) {
    Bought(sticker, StickersGrid(), EventNames::StickerListUpdated);
}

// The purchase rules keep an owned item from being bought twice, so the palette is not checked
// for it. An item without a tile joins the palette for this run only: nothing saves it.
template <class Item>
void ShopManager::Bought(Item& item, const Grid<Item>& grid, EventName listUpdated) {
    if (grid.palette != nullptr) grid.palette->push_back(&item);
    // The tile is found by settings key, not by pointer, so an item with the same type, name and
    // index matches. The tile then flags the item it holds and saves the key.
    if (ShopItemUI* tile = TileWithKey(grid.tiles, ShopItemUI::SaveStringOf(item))) {
        tile->BoughtThisItem(true);
    }
    // Both events come last, so listeners see the palette already extended and the purchase
    // recorded. The second one makes ShopDisplay hide its buy button.
    EventManager::TriggerEvent(listUpdated);
    EventManager::TriggerEvent(EventNames::RemoveBuyButton);
}

ShopItemUI* ShopManager::TileWithKey(const std::vector<Ref<ShopItemUI>>& tiles,
                                     const std::string& key) {
    for (const Ref<ShopItemUI>& ref : tiles) {
        ShopItemUI* tile = ref.Get();
        // A reference whose tile no longer exists gives null and is skipped; the first matching
        // tile wins.
        if (tile != nullptr && tile->SaveString() == key) return tile;
    }
    return nullptr;
}

}  // namespace tarnwick
