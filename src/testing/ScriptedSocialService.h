#pragma once

#include "platform/services/SocialService.h"

namespace tarnwick {

// Social service double. By default Init completes at once and succeeds. A test can make it
// answer "already initialised" before any Init, make initialisation fail, or hold the
// completion back until it calls CompleteInit.
class ScriptedSocialService : public SocialService {
public:
    // Steering, set before the game starts.
    bool alreadyInitialized = false;
    bool failInit = false;
    bool completeAtOnce = true;

    // What the game asked of the service.
    int initCount = 0;
    int activateAppCount = 0;

    bool IsInitialized() const override { return alreadyInitialized || initialized_; }
    void Init(InitComplete onComplete, GameShown onGameShown) override;
    void ActivateApp() override { ++activateAppCount; }

    // Ends the initialisation under way (succeeding unless failInit) and calls its completion.
    void CompleteInit();
    // Calls the stored cover callback: false as the service covers the game, true as it leaves.
    void CoverGame(bool isGameShown);

    bool initPending() const { return pending_; }
    bool hasCoverCallback() const { return static_cast<bool>(onGameShown_); }

private:
    bool initialized_ = false;
    bool pending_ = false;
    InitComplete onComplete_;
    GameShown onGameShown_;
};

}  // namespace tarnwick
