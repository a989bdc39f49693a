/*
 * Holds the shop's selection; each setter changes state before raising, and the bought flag is
 * written to the shared item itself.
 */
#include "data/ShopItemVariable.h"

#include "data/ShopItem.h"

namespace tarnwick {

void ShopItemVariable::SetItem(ShopItem* item) {
    _item = item;
    CurrentItemChanged.Raise(_item);
}

bool ShopItemVariable::Bought() const {
    return _item != nullptr && _item->bought;
}

void ShopItemVariable::SetBought(bool bought) {
    if (_item == nullptr) return;
    _item->bought = bought;
    CurrentItemBought.Raise(_item);
}

}  // namespace tarnwick
