#pragma once

#include "data/OnValueChanging.h"

namespace tarnwick {

class ShopItem;

// The item the shop is showing; nullptr while the shop is closed. Callbacks receive the slot
// itself, not a copy of it.
class ShopItemVariable {
public:
    ShopItemVariable() = default;
    ShopItemVariable(const ShopItemVariable&) = delete;
    ShopItemVariable& operator=(const ShopItemVariable&) = delete;

    ShopItem* _item = nullptr;

    OnValueChanging<ShopItem*> CurrentItemChanged;
    OnValueChanging<ShopItem*> CurrentItemBought;

    ShopItem* Item() const { return _item; }
    // Raises even when the item is the one already shown.
    void SetItem(ShopItem* item);

    // False while no item is shown.
    bool Bought() const;
    // With no item shown there is nothing to mark, and nothing is raised.
    void SetBought(bool bought);
};

}  // namespace tarnwick
