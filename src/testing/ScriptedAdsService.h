#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/AdsService.h"

namespace tarnwick {

// Ads service double: nothing happens until the test says so. Loads stay under way until
// CompleteLoad or FailLoad, a shown video plays until FinishVideo, and every outcome reaches
// the game on the next Poll, as the real service's would. Every call made on it is recorded.
class ScriptedAdsService : public AdsService, public RewardedVideo {
public:
    // What the game asked of the service, in order.
    int initializeCount = 0;
    std::vector<AdRequestConfiguration> configurations;
    std::vector<std::string> loads;
    int showCount = 0;

    void Initialize(std::function<void()> onComplete) override;
    void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
    RewardedVideo& Rewarded() override { return *this; }
    void Poll(float unscaledDeltaSeconds) override;

    void SetCallbacks(RewardedVideoCallbacks callbacks) override;
    void Load(std::string_view adUnitId) override;
    bool IsLoaded() const override { return loadedUnit_.has_value(); }
    void Show() override;

    // The reward a unit's video pays when it finishes rewarded. A unit with none set pays
    // one item whose type is the unit id.
    void SetReward(const std::string& adUnitId, RewardItem reward);

    // The load under way ends: loaded, or failed with the error.
    void CompleteLoad();
    void FailLoad(const std::string& error);
    // The playing video ends: rewarded with its unit's reward (or not), then closed.
    void FinishVideo(bool rewarded);
    // The playing video ends rewarded with this item, then closed.
    void FinishVideo(const RewardItem& reward);

    bool hasCallbacks() const { return hasCallbacks_; }
    bool IsLoading() const { return loadingUnit_.has_value(); }
    bool IsPlaying() const { return playingUnit_.has_value(); }
    std::string lastLoad() const;
    std::string playingUnit() const { return playingUnit_.value_or(""); }

private:
    void Queue(std::function<void()> delivery) { queued_.push_back(std::move(delivery)); }
    RewardItem RewardOf(const std::string& adUnitId) const;

    RewardedVideoCallbacks callbacks_;
    bool hasCallbacks_ = false;
    std::map<std::string, RewardItem> rewards_;
    std::optional<std::string> loadingUnit_;
    std::optional<std::string> loadedUnit_;
    std::optional<std::string> playingUnit_;
    std::vector<std::function<void()>> queued_;
};

}  // namespace tarnwick
