#pragma once

#include <cstdint>
#include <string>

#include "data/ShopItemType.h"

namespace tarnwick {

// Everything sold in the shop. Items are data assets shared by pointer, never copied:
// `bought` and `index` are run-time state that every holder must see alike.
class ShopItem {
public:
    ShopItem(const ShopItem&) = delete;
    ShopItem& operator=(const ShopItem&) = delete;
    virtual ~ShopItem() = default;

    std::string name;
    float price = 0.0f;
    bool bought = false;
    // Position in the item's indexing list, from 1; part of its settings key.
    int32_t index = 0;
    ShopItemType type = ShopItemType::None;

protected:
    ShopItem() = default;
};

}  // namespace tarnwick
