#include "testing/ScriptedSocialService.h"

#include <utility>

namespace tarnwick {

void ScriptedSocialService::Init(InitComplete onComplete, GameShown onGameShown) {
    ++initCount;
    pending_ = true;
    onComplete_ = std::move(onComplete);
    onGameShown_ = std::move(onGameShown);
    if (completeAtOnce) CompleteInit();
}

void ScriptedSocialService::CompleteInit() {
    if (!pending_) return;
    pending_ = false;
    initialized_ = !failInit;
    InitComplete callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback) callback();
}

void ScriptedSocialService::CoverGame(bool isGameShown) {
    // A copy: the callback may call Init again and replace the stored one.
    GameShown callback = onGameShown_;
    if (callback) callback(isGameShown);
}

}  // namespace tarnwick
