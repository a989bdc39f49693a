#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputState.h"
#include "platform/services/PolledService.h"

namespace tarnwick {

struct RewardItem {
    std::string type;
    double amount = 0;
};

struct AdRequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

struct RewardedVideoCallbacks {
    std::function<void()> opened;
    std::function<void(const RewardItem&)> rewarded;
    std::function<void()> closed;
    std::function<void(const std::string& error)> failedToLoad;
};

// The one rewarded-video object of the ads service. It holds at most one loaded video.
class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual void SetCallbacks(RewardedVideoCallbacks callbacks) = 0;
    // Starts loading a video of the unit; ends in the loaded state or a failed-to-load callback.
    virtual void Load(std::string_view adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Plays the loaded video: opened, rewarded (when earned) and closed follow.
    virtual void Show() = 0;
};

// The mobile ads service. Callbacks reach the game only from Poll, which the runtime
// calls on the main thread once per frame.
class AdsService : public PolledService {
public:
    virtual ~AdsService() = default;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
    virtual RewardedVideo& Rewarded() = 0;
    // A video that covers the screen has the player's hands: the runtime hands the service
    // each frame's input after the polls, and while it covers the game it reads what it needs
    // (its own close button, the back key) and leaves the game none. A service whose videos
    // take their touches outside the game (a phone's ads library) leaves the input alone.
    virtual void TakeInput(InputState& /*input*/) {}
};

}  // namespace tarnwick
