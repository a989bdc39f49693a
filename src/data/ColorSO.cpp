/*
 * Marks a newly built colour as a shop item of type Color.
 */
#include "data/ColorSO.h"

namespace tarnwick {

ColorSO::ColorSO() {
    type = ShopItemType::Color;
}

}  // namespace tarnwick
