/*
 * Acts as a small state machine over three optional unit ids: Load fills the loading one,
 * CompleteLoad moves it to loaded, Show moves that to playing, and FinishVideo empties it. Load
 * and Show change state at once, while outcomes and callbacks are queued for Poll to run in order.
 * A queued step checks the state when it runs, so CompleteLoad can be called twice for one load
 * and the second does nothing.
 */
#include "testing/ScriptedAdsService.h"

#include <utility>

namespace tarnwick {

namespace {
// Calls a copy, so a handler that replaces the callbacks does not destroy the one running.
template <class Callback, class... Args>
void Deliver(const Callback& callback, const Args&... args) {
    Callback running = callback;
    if (running) running(args...);
}
}  // namespace

void ScriptedAdsService::Initialize(std::function<void()> onComplete) {
    ++initializeCount;
    Queue([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void ScriptedAdsService::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
    configurations.push_back(configuration);
}

void ScriptedAdsService::Poll(float) {
    // Deliveries queued by the handlers themselves wait for the next Poll.
    std::vector<std::function<void()>> due = std::exchange(queued_, {});
    for (auto& delivery : due)
        delivery();
}

void ScriptedAdsService::SetCallbacks(RewardedVideoCallbacks callbacks) {
    callbacks_ = std::move(callbacks);
    hasCallbacks_ =
        callbacks_.opened || callbacks_.rewarded || callbacks_.closed || callbacks_.failedToLoad;
}

// A new load drops a video already loaded and replaces a load under way, but leaves a playing
// video alone.
void ScriptedAdsService::Load(std::string_view adUnitId) {
    loads.emplace_back(adUnitId);
    loadedUnit_.reset();
    loadingUnit_ = std::string(adUnitId);
}

void ScriptedAdsService::Show() {
    ++showCount;
    // A show with nothing loaded, or during another video, is counted and then ignored without a
    // callback.
    if (!loadedUnit_ || playingUnit_) return;
    // Showing uses up the loaded video, so the next one needs a new Load. IsPlaying is true from
    // here, before opened is delivered.
    playingUnit_ = std::exchange(loadedUnit_, std::nullopt);
    Queue([this] { Deliver(callbacks_.opened); });
}

void ScriptedAdsService::SetReward(const std::string& adUnitId, RewardItem reward) {
    rewards_[adUnitId] = std::move(reward);
}

void ScriptedAdsService::CompleteLoad() {
    Queue([this] {
        if (!loadingUnit_) return;
        loadedUnit_ = std::exchange(loadingUnit_, std::nullopt);
    });
}

void ScriptedAdsService::FailLoad(const std::string& error) {
    Queue([this, error] {
        if (!loadingUnit_) return;
        loadingUnit_.reset();
        Deliver(callbacks_.failedToLoad, error);
    });
}

void ScriptedAdsService::FinishVideo(bool rewarded) {
    Queue([this, rewarded] {
        if (!playingUnit_) return;
        // Playing ends before the callbacks run, so a handler already sees IsPlaying as false; the
        // local copy keeps the id for the reward lookup.
        const std::string unit = *std::exchange(playingUnit_, std::nullopt);
        if (rewarded) Deliver(callbacks_.rewarded, RewardOf(unit));
        Deliver(callbacks_.closed);
    });
}

void ScriptedAdsService::FinishVideo(const RewardItem& reward) {
    Queue([this, reward] {
        if (!playingUnit_) return;
        playingUnit_.reset();
        Deliver(callbacks_.rewarded, reward);
        Deliver(callbacks_.closed);
    });
}

std::string ScriptedAdsService::lastLoad() const {
    return loads.empty() ? "" : loads.back();
}

RewardItem ScriptedAdsService::RewardOf(const std::string& adUnitId) const {
    auto found = rewards_.find(adUnitId);
    return found != rewards_.end() ? found->second : RewardItem{adUnitId, 1};
}

}  // namespace tarnwick
