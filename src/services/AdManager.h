#pragma once

#include <string>
#include <utility>

#include "platform/scene/Component.h"
#include "platform/services/AdsService.h"
#include "platform/services/AdsSettings.h"
#include "services/WhichRewardedAd.h"

namespace tarnwick {

// The game's one gateway to the ads service: keeps one rewarded video preloaded, shows it on
// request, pauses the game while it plays and turns the service's callbacks into bus events.
class AdManager : public Component {
public:
    AdManager() = default;
    explicit AdManager(AdsSettings settings) : settings_(std::move(settings)) {}
    // A clone keeps the settings only; it gets its own service handle when it wakes.
    AdManager(const AdManager& other) : Component(other), settings_(other.settings_) {}
    ~AdManager() override;

    static AdManager* Instance();

    // The unit ids and test devices; set before the object is first active.
    void SetSettings(AdsSettings settings) { settings_ = std::move(settings); }
    const AdsSettings& settings() const { return settings_; }

    RewardedVideo* rewardBasedVideo = nullptr;
    bool hasRewardAdFailedToLoad = false;
    // The feature of the last show request.
    WhichRewardedAd count = WhichRewardedAd::TreasureRoom;

    void ShowRewardedAd(WhichRewardedAd rewardedType);
    void RequestToLoadX2RewardBasedVideo();
    void RequestToLoadTreasureRoomRewardBasedVideo();

    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoRewarded(const RewardItem& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoFailedToLoad(const std::string& error);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline AdManager* instance = nullptr;

    AdsSettings settings_;
    bool subscribed_ = false;
};

}  // namespace tarnwick
