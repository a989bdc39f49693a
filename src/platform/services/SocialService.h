#pragma once

#include <functional>

namespace tarnwick {

// The social platform: initialised once, told when the app is activated, and able to
// cover the game with screens of its own (reported through the cover callback).
class SocialService {
public:
    using InitComplete = std::function<void()>;
    using GameShown = std::function<void(bool isGameShown)>;

    virtual ~SocialService() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(InitComplete onComplete, GameShown onGameShown) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace tarnwick
