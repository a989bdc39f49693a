#pragma once

#include <string>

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
    explicit AdManager(const AdsSettings& settings) : settings(&settings) {}
    // The manager keeps a pointer to its settings: a temporary would dangle.
    explicit AdManager(AdsSettings&&) = delete;

    static AdManager* Instance();

    // The unit ids and test devices (a data asset); set before the object is first active.
    const AdsSettings* settings = nullptr;

    template <class V>
    void Fields(V& v) {
        v("settings", settings);
    }

    RewardedVideo* rewardBasedVideo = nullptr;
    bool hasRewardAdFailedToLoad = false;
    // The feature of the last show request.
    WhichRewardedAd count = WhichRewardedAd::TreasureRoom;
    // The feature whose video was asked for last.
    WhichRewardedAd loading = WhichRewardedAd::TreasureRoom;

    void ShowRewardedAd(WhichRewardedAd rewardedType);
    // A treasure-room game is over: the video the garage's button needs next is the treasure
    // room's own, so an X2 video nobody asked for is not left waiting for it.
    void PrepareTreasureRoomVideo();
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
    const AdsSettings& Settings() const;

    bool subscribed_ = false;
};

}  // namespace tarnwick
