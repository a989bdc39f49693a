#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Fields.h"

namespace tarnwick {

// How the rewarded-video ads are set up: the two ad units the game shows, the test devices
// passed with every request, and how the local service behaves. A data asset, read from
// assets/config/ads.json by content/.
struct AdsSettings {
    // One rewarded-video ad unit and the video it serves.
    struct Unit {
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

    Unit x2;
    Unit treasureRoom;
    std::vector<std::string> testDeviceIds;
    // Unscaled seconds a load takes on the local service.
    float loadDelaySeconds = 0.5f;
    // Every load on the local service fails (to try the game's failure handling).
    bool failLoads = false;

    template <class V>
    void Fields(V& v) {
        v("x2", x2, Required{});
        v("treasureRoom", treasureRoom, Required{});
        v("testDeviceIds", testDeviceIds);
        v("loadDelaySeconds", loadDelaySeconds, Range{0, 3600});
        v("failLoads", failLoads);
    }

    // The unit with this id, or null.
    const Unit* FindUnit(std::string_view adUnitId) const;
};

}  // namespace tarnwick
