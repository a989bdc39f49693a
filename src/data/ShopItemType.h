/*
 * Fixed numbers tell colours from stickers, with 0 for neither.
 */
#pragma once

#include <cstdint>

namespace tarnwick {

enum class ShopItemType : int32_t { None = 0, Color = 1, Sticker = 2 };

}  // namespace tarnwick
