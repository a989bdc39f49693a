/*
 * Looks ad units up by id or name with a linear search in which the first match wins. Results
 * point into the units list, so changing it can leave them dangling.
 */
#include "platform/services/AdsSettings.h"

#include <algorithm>

namespace tarnwick {

const AdsSettings::Unit* AdsSettings::FindUnit(std::string_view adUnitId) const {
    auto unit = std::ranges::find(units, adUnitId, &Unit::id);
    return unit != units.end() ? &*unit : nullptr;
}

const AdsSettings::Unit* AdsSettings::UnitNamed(std::string_view name) const {
    auto unit = std::ranges::find(units, name, &Unit::name);
    return unit != units.end() ? &*unit : nullptr;
}

std::string_view AdsSettings::IdOf(std::string_view name) const {
    const Unit* unit = UnitNamed(name);
    return unit != nullptr ? std::string_view(unit->id) : std::string_view();
}

}  // namespace tarnwick
