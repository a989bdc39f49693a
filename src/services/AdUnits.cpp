/*
 * Starts the settings with one named unit per video, x2 first, then treasureRoom.
 */
#include "services/AdUnits.h"

#include <string>

namespace tarnwick {

AdsSettings AdUnits::Listed() {
    AdsSettings settings;
    for (std::string_view name : {x2, treasureRoom})
        settings.units.emplace_back().name = std::string(name);
    return settings;
}

}  // namespace tarnwick
