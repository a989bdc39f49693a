#pragma once

#include <string_view>

#include "platform/services/AdsSettings.h"

namespace tarnwick {

// The game's two rewarded videos, by their names in assets/config/ads.json.
struct AdUnits {
    static constexpr std::string_view x2 = "x2";
    static constexpr std::string_view treasureRoom = "treasureRoom";

    // Ads settings that list both units, for the settings file to fill.
    static AdsSettings Listed();
};

}  // namespace tarnwick
