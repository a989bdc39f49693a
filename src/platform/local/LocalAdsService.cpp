/*
 * Imitates rewarded video ads with timers instead of a network. Load and Show only set up state;
 * Poll then counts the load and the playing video down, queues what happened and hands it to the
 * callbacks. A unit moves from loading to loaded to playing, and another load may run while a
 * video plays. TakeInput has to see each frame's input before the game does, since it empties it
 * while a video plays.
 */
#include "platform/local/LocalAdsService.h"

#include <utility>

#include "platform/services/AdOverlay.h"

namespace tarnwick {

void LocalAdsService::Initialize(std::function<void()> onComplete) {
    initialized_ = true;
    Queue(Happening::Initialized, {}, {}, std::move(onComplete));
}

void LocalAdsService::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
    configuration_ = configuration;
}

// A negative or NaN delta counts as zero. The timers run before the queue is taken, so a video
// that ends in this Poll is also reported in it. Handlers may queue more while the loop runs,
// which is why it walks a separate list.
void LocalAdsService::Poll(float unscaledDeltaSeconds) {
    const double seconds = unscaledDeltaSeconds > 0.0f ? unscaledDeltaSeconds : 0.0;
    AdvanceLoad(seconds);
    AdvancePlay(seconds);
    // What the handlers cause (a new load, a show) is delivered at the next Poll.
    std::vector<Delivery> due = std::exchange(queued_, {});
    for (const Delivery& delivery : due)
        Deliver(delivery);
}

void LocalAdsService::SetCallbacks(RewardedVideoCallbacks callbacks) {
    callbacks_ = std::move(callbacks);
}

// Even with no delay the video is ready only after the next Poll. With a delay of 1 second and
// polls of 0.4, it is ready at the third.
void LocalAdsService::Load(std::string_view adUnitId) {
    loaded_ = nullptr;
    loadingUnit_ = std::string(adUnitId);
    loadSecondsLeft_ = settings_.loadDelaySeconds;
}

void LocalAdsService::Show() {
    if (loaded_ == nullptr || playing_ != nullptr) return;
    playing_ = std::exchange(loaded_, nullptr);
    secondsLeft_ = playing_->videoSeconds;
    Queue(Happening::Opened);
}

void LocalAdsService::CloseEarly() {
    if (playing_ == nullptr) return;
    playing_ = nullptr;
    secondsLeft_ = 0.0;
    Queue(Happening::Closed);
}

void LocalAdsService::TakeInput(InputState& input) {
    if (playing_ == nullptr) {
        // A press left over from one video must not count towards closing the next.
        closePressedBy_.reset();
        return;
    }
    // The mouse, where a source reports it without a touch, is a finger of its own.
    constexpr int kPointer = -1;
    bool close = input.KeyDown(Key::Escape);
    for (const Touch& touch : input.touches)
        close |= TapsClose(touch.fingerId, touch.phase, touch.position, input.screenSize);
    // A source may report the first finger as the pointer too, so the pointer counts only when
    // there are no touches.
    if (input.touches.empty() && (input.pointerDown || input.pointerUp)) {
        const TouchPhase phase = input.pointerDown ? TouchPhase::Began : TouchPhase::Ended;
        close |= TapsClose(kPointer, phase, input.pointerPosition, input.screenSize);
    }
    input.ClearInput();
    if (close) CloseEarly();
}

// Only the first finger to go down on the button is followed, and others are ignored until it
// lifts. Sliding off before lifting, or a canceled touch, ends the press without closing.
bool LocalAdsService::TapsClose(int fingerId, TouchPhase phase, Vector2 position,
                                Vector2 screenSize) {
    const bool onButton = AdOverlay::CloseButton(screenSize).Contains(position);
    if (phase == TouchPhase::Began) {
        if (onButton && !closePressedBy_) closePressedBy_ = fingerId;
        return false;
    }
    const bool lifted = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    if (closePressedBy_ != fingerId || !lifted) return false;
    closePressedBy_.reset();
    return phase == TouchPhase::Ended && onButton;
}

void LocalAdsService::AdvanceLoad(double seconds) {
    if (!loadingUnit_) return;
    loadSecondsLeft_ -= seconds;
    if (loadSecondsLeft_ <= 0.0) FinishLoad();
}

// A 5 second video polled every 2 seconds goes 3, 1, -1 and ends at the third Poll. The reward is
// queued before the close, and is copied out before playing_ is cleared.
void LocalAdsService::AdvancePlay(double seconds) {
    if (playing_ == nullptr) return;
    secondsLeft_ -= seconds;
    if (secondsLeft_ > 0.0) return;
    Queue(Happening::Rewarded, {playing_->rewardType, playing_->rewardAmount});
    Queue(Happening::Closed);
    playing_ = nullptr;
    secondsLeft_ = 0.0;
}

// Taking the unit id out also marks the load as over, so AdvanceLoad stops counting. Success
// queues no callback; the caller learns of it through IsLoaded.
void LocalAdsService::FinishLoad() {
    const std::string unitId = *std::exchange(loadingUnit_, std::nullopt);
    const AdsSettings::Unit* unit = settings_.FindUnit(unitId);
    if (unit == nullptr) {
        Queue(Happening::FailedToLoad, {}, "No rewarded ad unit has the id \"" + unitId + "\"");
    } else if (settings_.failLoads) {
        Queue(Happening::FailedToLoad, {}, "No fill: the local ads service is set to fail loads");
    } else {
        loaded_ = unit;
    }
}

void LocalAdsService::Queue(Happening happening, RewardItem reward, std::string error,
                            std::function<void()> onComplete) {
    Delivery& delivery = queued_.emplace_back();
    delivery.happening = happening;
    delivery.reward = std::move(reward);
    delivery.error = std::move(error);
    delivery.onComplete = std::move(onComplete);
}

void LocalAdsService::Deliver(const Delivery& delivery) const {
    // A copy keeps the callback alive should the handler replace the callbacks.
    RewardedVideoCallbacks callbacks = callbacks_;
    switch (delivery.happening) {
        case Happening::Initialized:
            if (delivery.onComplete) delivery.onComplete();
            break;
        case Happening::Opened:
            if (callbacks.opened) callbacks.opened();
            break;
        case Happening::Rewarded:
            if (callbacks.rewarded) callbacks.rewarded(delivery.reward);
            break;
        case Happening::Closed:
            if (callbacks.closed) callbacks.closed();
            break;
        case Happening::FailedToLoad:
            if (callbacks.failedToLoad) callbacks.failedToLoad(delivery.error);
            break;
    }
}

}  // namespace tarnwick
