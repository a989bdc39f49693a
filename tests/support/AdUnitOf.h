#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/services/AdsSettings.h"

namespace tarnwick {

// The unit the settings list under the name; the test fails, and reads an empty unit, when
// they list none.
inline const AdsSettings::Unit& AdUnitOf(const AdsSettings& settings, std::string_view name) {
    static const AdsSettings::Unit kNone;
    const AdsSettings::Unit* unit = settings.UnitNamed(name);
    if (unit == nullptr) ADD_FAILURE() << "no ads unit named " << name;
    return unit != nullptr ? *unit : kNone;
}

}  // namespace tarnwick
