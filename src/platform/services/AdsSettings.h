#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tarnwick {

// How the rewarded-video ads are set up: the two ad units the game shows, the test devices
// passed with every request, and how the local service behaves.
struct AdsSettings {
    // One rewarded-video ad unit and the video it serves.
    struct Unit {
        std::string id;
        // Raised by the game as an event when the player earns the reward.
        std::string rewardType;
        double rewardAmount = 1;
        float videoSeconds = 5.0f;
    };

    // Either the settings or one line naming the file and the field at fault.
    struct LoadResult;

    Unit x2;
    Unit treasureRoom;
    std::vector<std::string> testDeviceIds;
    // Unscaled seconds a load takes on the local service.
    float loadDelaySeconds = 0.5f;
    // Every load on the local service fails (to try the game's failure handling).
    bool failLoads = false;

    // The unit with this id, or null.
    const Unit* FindUnit(std::string_view adUnitId) const;
};

struct AdsSettings::LoadResult {
    std::optional<AdsSettings> settings;
    std::string error;

    explicit operator bool() const { return settings.has_value(); }
};

// Reads the ads settings from a JSON file (assets/config/ads.json). Every field is required.
AdsSettings::LoadResult LoadAdsSettings(const std::filesystem::path& file);
// Reads them from the parsed file; file is the name the error gives.
AdsSettings::LoadResult ReadAdsSettings(const nlohmann::json& root, const std::string& file);

}  // namespace tarnwick
