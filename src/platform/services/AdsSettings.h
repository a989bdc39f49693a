#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/FieldOptions.h"

namespace tarnwick {

// How the rewarded-video ads are set up: the ad units the game shows, the test devices passed
// with every request, and how the local service behaves. A data asset, read from
// assets/config/ads.json by content/.
struct AdsSettings {
    // One rewarded-video ad unit and the video it serves.
    struct Unit {
        // The game's name for the unit: its key in the settings file. Not a field of its own.
        std::string name;
        std::string id;
        // Raised by the game as an event when the player earns the reward.
        std::string rewardType;
        double rewardAmount = 1;
        float videoSeconds = 5.0f;

        template <class V>
        void Fields(V& v) {
            v("id", id, Required{}, NotEmpty{});
            v("rewardType", rewardType, Required{}, NotEmpty{});
            v("rewardAmount", rewardAmount, Range{0, 1e9});
            v("videoSeconds", videoSeconds, Range{0, 3600});
        }
    };

    // The game lists its units by name before the settings are read; each is read under its
    // name and must be given.
    std::vector<Unit> units;
    std::vector<std::string> testDeviceIds;
    // Unscaled seconds a load takes on the local service.
    float loadDelaySeconds = 0.5f;
    // Every load on the local service fails (to try the game's failure handling).
    bool failLoads = false;

    template <class V>
    void Fields(V& v) {
        for (Unit& unit : units)
            v(unit.name, unit, Required{});
        v("testDeviceIds", testDeviceIds);
        v("loadDelaySeconds", loadDelaySeconds, Range{0, 3600});
        v("failLoads", failLoads);
    }

    // The unit with this id, or null.
    const Unit* FindUnit(std::string_view adUnitId) const;
    // The unit the game named so, or null.
    const Unit* UnitNamed(std::string_view name) const;
    // The id of the unit the game named so; empty when it lists none of that name.
    std::string_view IdOf(std::string_view name) const;
};

}  // namespace tarnwick
