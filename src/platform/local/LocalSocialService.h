#pragma once

#include "platform/services/SocialService.h"

namespace tarnwick {

// The social service of desktop and headless runs: there is no platform to reach, so it
// initialises at once. It keeps the cover callback so a front end can report its own
// screens covering the game.
class LocalSocialService : public SocialService {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init(InitComplete onComplete, GameShown onGameShown) override;
    void ActivateApp() override { ++activateAppCount_; }

    // Tells the game whether it is shown: false while something covers it, true again after.
    void CoverGame(bool isGameShown);

    int activateAppCount() const { return activateAppCount_; }

private:
    bool initialized_ = false;
    int activateAppCount_ = 0;
    GameShown onGameShown_;
};

}  // namespace tarnwick
