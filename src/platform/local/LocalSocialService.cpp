#include "platform/local/LocalSocialService.h"

#include <utility>

namespace tarnwick {

void LocalSocialService::Init(InitComplete onComplete, GameShown onGameShown) {
    initialized_ = true;
    onGameShown_ = std::move(onGameShown);
    if (onComplete) onComplete();
}

void LocalSocialService::CoverGame(bool isGameShown) {
    // A copy: the callback may call Init again and replace the stored one.
    GameShown callback = onGameShown_;
    if (callback) callback(isGameShown);
}

}  // namespace tarnwick
