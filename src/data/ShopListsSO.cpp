/*
 * Keeps the shop's item lists, finds items by name and numbers them after loading. Lookups and
 * numbering use the index lists, whereas the setters replace the separate lists on offer and then
 * notify listeners. AfterLoad gives items the index and type that other code reads from them.
 */
#include "data/ShopListsSO.h"

#include <utility>

#include "data/ColorSO.h"
#include "data/StickerSO.h"

namespace tarnwick {

namespace {

template <class Item>
Item* Named(const std::vector<Item*>& items, std::string_view name) {
    for (Item* item : items) {
        // Null entries are skipped, and of items sharing a name the first in the list wins.
        if (item != nullptr && item->name == name) return item;
    }
    return nullptr;
}

}  // namespace

ColorSO* ShopListsSO::FindCarColor(std::string_view name) const {
    return Named(_carColorsIndices, name);
}

ColorSO* ShopListsSO::FindStickerColor(std::string_view name) const {
    return Named(_stickerColorsIndices, name);
}

StickerSO* ShopListsSO::FindSticker(std::string_view name) const {
    return Named(_stickersIndices, name);
}

void ShopListsSO::SetCarColors(ColorList colors) {
    _carColors = std::move(colors);
    CarColorsChanged.Raise(_carColors);
}

void ShopListsSO::SetStickerColors(ColorList colors) {
    _stickerColors = std::move(colors);
    StickerColorsChanged.Raise(_stickerColors);
}

void ShopListsSO::SetStickers(StickerList stickers) {
    _stickers = std::move(stickers);
    StickersChanged.Raise(_stickers);
}

void ShopListsSO::AfterLoad() {
    // A colour in both colour lists ends with the sticker-colour values: that walk runs later.
    if (!NumberColors(_carColorsIndices, true)) return;
    if (!NumberColors(_stickerColorsIndices, false)) return;
    NumberStickers(_stickersIndices);
}

bool ShopListsSO::NumberColors(ColorList& colors, bool isCarColor) {
    int counter = 1;
    for (ColorSO* color : colors) {
        // A null entry ends the walk: items before it keep their numbers, and the false result
        // makes AfterLoad skip the lists still to come.
        if (color == nullptr) return false;
        color->isCarColor = isCarColor;
        color->index = counter++;
        color->type = ShopItemType::Color;
    }
    return true;
}

bool ShopListsSO::NumberStickers(StickerList& stickers) {
    int counter = 1;
    for (StickerSO* sticker : stickers) {
        if (sticker == nullptr) return false;
        // Numbering starts at 1 and follows list order, so reordering the list changes the
        // indexes.
        sticker->index = counter++;
        sticker->type = ShopItemType::Sticker;
    }
    return true;
}

}  // namespace tarnwick
