/*
 * Marks each sticker as that kind of shop item on construction.
 */
#include "data/StickerSO.h"

namespace tarnwick {

StickerSO::StickerSO() {
    type = ShopItemType::Sticker;
}

}  // namespace tarnwick
