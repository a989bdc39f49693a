#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/AdsService.h"
#include "platform/services/AdsSettings.h"
#include "platform/services/VideoOverlay.h"

namespace tarnwick {

// The ads service of desktop and headless runs. Its one rewarded-video object holds at most
// one loaded video; a load takes the configured delay and a shown video "plays" as a timed
// overlay (AdOverlay) for its unit's length. Time moves only through Poll, and every callback
// is delivered from inside Poll, on the caller's thread. While a video plays it covers the
// game: the player's touches and keys are its own, and a tap on its close button or the back
// key closes it early.
class LocalAdsService : public AdsService, public RewardedVideo, public VideoOverlay {
public:
    explicit LocalAdsService(AdsSettings settings) : settings_(std::move(settings)) {}
    // The loaded and playing videos point into this service's own settings.
    LocalAdsService(const LocalAdsService&) = delete;
    LocalAdsService& operator=(const LocalAdsService&) = delete;

    void Initialize(std::function<void()> onComplete) override;
    void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
    RewardedVideo& Rewarded() override { return *this; }
    void Poll(float unscaledDeltaSeconds) override;

    void SetCallbacks(RewardedVideoCallbacks callbacks) override;
    // Drops the loaded video and any load under way. After the load delay the unit's video is
    // loaded, or failed-to-load follows (an unknown unit, or loads told to fail).
    void Load(std::string_view adUnitId) override;
    bool IsLoaded() const override { return loaded_ != nullptr; }
    // Plays the loaded video; does nothing when none is loaded or one is playing.
    void Show() override;

    // While a video plays: a tap that goes down and comes up on the close button, or the back
    // key, closes it early; the game is left no input either way.
    void TakeInput(InputState& input) override;
    // The player closes the playing video before its end: closed, without the reward.
    void CloseEarly();
    void SetFailLoads(bool failLoads) { settings_.failLoads = failLoads; }

    // What a front end needs to draw the overlay.
    bool IsPlaying() const override { return playing_ != nullptr; }
    float SecondsLeft() const override {
        return playing_ ? static_cast<float>(secondsLeft_) : 0.0f;
    }
    std::string PlayingUnit() const { return playing_ ? playing_->id : ""; }

    bool initialized() const { return initialized_; }
    const AdRequestConfiguration& requestConfiguration() const { return configuration_; }

private:
    enum class Happening { Initialized, Opened, Rewarded, Closed, FailedToLoad };
    struct Delivery {
        Happening happening = Happening::Initialized;
        RewardItem reward;
        std::string error;
        std::function<void()> onComplete;
    };

    void AdvanceLoad(double seconds);
    void AdvancePlay(double seconds);
    void FinishLoad();
    void Queue(Happening happening, RewardItem reward = {}, std::string error = {},
               std::function<void()> onComplete = {});
    void Deliver(const Delivery& delivery) const;
    // Follows a touch (or the mouse, as a touch of its own) over the close button; true when it
    // taps it.
    bool TapsClose(int fingerId, TouchPhase phase, Vector2 position, Vector2 screenSize);

    AdsSettings settings_;
    AdRequestConfiguration configuration_;
    RewardedVideoCallbacks callbacks_;
    bool initialized_ = false;
    std::optional<std::string> loadingUnit_;
    double loadSecondsLeft_ = 0.0;
    const AdsSettings::Unit* loaded_ = nullptr;
    const AdsSettings::Unit* playing_ = nullptr;
    double secondsLeft_ = 0.0;
    std::vector<Delivery> queued_;
    // The touch that went down on the close button and has not come up yet.
    std::optional<int> closePressedBy_;
};

}  // namespace tarnwick
