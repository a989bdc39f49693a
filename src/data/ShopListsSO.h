#pragma once

#include <string_view>
#include <vector>

#include "data/OnValueChanging.h"
#include "platform/scene/Fields.h"

namespace tarnwick {

class ColorSO;
class StickerSO;

// The catalogue of every item of the game. The indexing lists number the items (the number
// is part of each item's settings key, so their order fixes the identity of purchases); the
// shop lists give what the shop offers, in display order. None entries are nullptr.
class ShopListsSO {
public:
    using ColorList = std::vector<ColorSO*>;
    using StickerList = std::vector<StickerSO*>;

    ShopListsSO() = default;
    ShopListsSO(const ShopListsSO&) = delete;
    ShopListsSO& operator=(const ShopListsSO&) = delete;

    ColorList _carColorsIndices;
    ColorList _stickerColorsIndices;
    StickerList _stickersIndices;
    StickerList _stickers;
    ColorList _carColors;
    ColorList _stickerColors;

    template <class V>
    void Fields(V& v) {
        v("_carColorsIndices", _carColorsIndices);
        v("_stickerColorsIndices", _stickerColorsIndices);
        v("_stickersIndices", _stickersIndices);
        v("_carColors", _carColors);
        v("_stickerColors", _stickerColors);
        v("_stickers", _stickers);
    }

    OnValueChanging<ColorList> CarColorsChanged;
    OnValueChanging<ColorList> StickerColorsChanged;
    OnValueChanging<StickerList> StickersChanged;

    ColorList& CarColors() { return _carColors; }
    void SetCarColors(ColorList colors);
    ColorList& StickerColors() { return _stickerColors; }
    void SetStickerColors(ColorList colors);
    StickerList& Stickers() { return _stickers; }
    void SetStickers(StickerList stickers);

    // The item of that name, among all that are numbered; null for none.
    ColorSO* FindCarColor(std::string_view name) const;
    ColorSO* FindStickerColor(std::string_view name) const;
    StickerSO* FindSticker(std::string_view name) const;

    // Numbers the items from the indexing lists; run once each time the authored content has
    // been loaded. A none entry stops the whole step where it stands.
    void AfterLoad();

private:
    static bool NumberColors(ColorList& colors, bool isCarColor);
    static bool NumberStickers(StickerList& stickers);
};

}  // namespace tarnwick
