#include "services/AdManager.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"
#include "services/AdUnits.h"

namespace tarnwick {

namespace {

// Without settings the manager asks for no unit at all, and no video ever loads.
const AdsSettings kNoSettings;

}  // namespace

AdManager* AdManager::Instance() {
    return Runtime::InstanceOf<AdManager>();
}

const AdsSettings& AdManager::Settings() const {
    return settings != nullptr ? *settings : kNoSettings;
}

void AdManager::Awake() {
    runtime().instances().Set(*this);
    AdsService& ads = runtime().platform().ads;
    ads.Initialize([] {});
    rewardBasedVideo = &ads.Rewarded();
    ads.SetRequestConfiguration(AdRequestConfiguration{Settings().testDeviceIds});
}

void AdManager::Start() {
    RequestToLoadTreasureRoomRewardBasedVideo();
    rewardBasedVideo->SetCallbacks({
        [this] { HandleRewardBasedVideoOpened(); },
        [this](const RewardItem& reward) { HandleRewardBasedVideoRewarded(reward); },
        [this] { HandleRewardBasedVideoClosed(); },
        [this](const std::string& error) { HandleRewardBasedVideoFailedToLoad(error); },
    });
    subscribed_ = true;
}

void AdManager::OnDestroy() {
    // The service outlives the scene: it must not call back into a destroyed manager.
    if (subscribed_) rewardBasedVideo->SetCallbacks({});
    subscribed_ = false;
}

void AdManager::ShowRewardedAd(WhichRewardedAd rewardedType) {
    if (rewardedType == WhichRewardedAd::TreasureRoom || rewardedType == WhichRewardedAd::X2) {
        count = rewardedType;
    }
    // Not awake yet: there is no service handle to show through.
    if (rewardBasedVideo == nullptr) return;
    // The X2 video a game's player declined would pay an X2 nobody asked for, and its close
    // would load the X2 video again: the treasure room would never open. Its own video is
    // loaded instead, for the next tap.
    if (rewardedType == WhichRewardedAd::TreasureRoom && loading == WhichRewardedAd::X2) {
        RequestToLoadTreasureRoomRewardBasedVideo();
        return;
    }
    if (rewardBasedVideo->IsLoaded()) {
        rewardBasedVideo->Show();
    } else if (hasRewardAdFailedToLoad) {
        // The retry always loads the treasure-room video; this request shows nothing.
        hasRewardAdFailedToLoad = false;
        RequestToLoadTreasureRoomRewardBasedVideo();
    }
}

void AdManager::PrepareTreasureRoomVideo() {
    if (loading == WhichRewardedAd::X2) RequestToLoadTreasureRoomRewardBasedVideo();
}

void AdManager::RequestToLoadX2RewardBasedVideo() {
    loading = WhichRewardedAd::X2;
    if (rewardBasedVideo != nullptr) rewardBasedVideo->Load(Settings().IdOf(AdUnits::x2));
}

void AdManager::RequestToLoadTreasureRoomRewardBasedVideo() {
    loading = WhichRewardedAd::TreasureRoom;
    if (rewardBasedVideo != nullptr) rewardBasedVideo->Load(Settings().IdOf(AdUnits::treasureRoom));
}

void AdManager::HandleRewardBasedVideoOpened() {
    runtime().time().SetTimeScale(0.0f);
}

void AdManager::HandleRewardBasedVideoRewarded(const RewardItem& reward) {
    EventManager::TriggerEvent(EventName(reward.type));
}

void AdManager::HandleRewardBasedVideoClosed() {
    runtime().time().SetTimeScale(1.0f);
    if (count == WhichRewardedAd::X2) {
        EventManager::TriggerEvent(EventNames::X2AdEnded);
        RequestToLoadTreasureRoomRewardBasedVideo();
    } else if (count == WhichRewardedAd::TreasureRoom) {
        RequestToLoadX2RewardBasedVideo();
    }
}

void AdManager::HandleRewardBasedVideoFailedToLoad(const std::string& error) {
    runtime().platform().log.Message("Rewarded video failed to load: " + error);
    hasRewardAdFailedToLoad = true;
    runtime().time().SetTimeScale(1.0f);
    if (count == WhichRewardedAd::X2) EventManager::TriggerEvent(EventNames::X2AdEnded);
}

}  // namespace tarnwick
