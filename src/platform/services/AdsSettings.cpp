/*
 * Finds an ad unit by exact id; x2 is tried first, so it wins a shared id.
 */
#include "platform/services/AdsSettings.h"

namespace tarnwick {

const AdsSettings::Unit* AdsSettings::FindUnit(std::string_view adUnitId) const {
    if (adUnitId == x2.id) return &x2;
    if (adUnitId == treasureRoom.id) return &treasureRoom;
    return nullptr;
}

}  // namespace tarnwick
