#include "platform/scene/Time.h"

#include <cmath>

namespace tarnwick {

void Time::BeginFrame(float unscaledDeltaSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDeltaSeconds;
    deltaTime_ = unscaledDeltaSeconds * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
}

void Time::SetTimeScale(float scale) {
    // A negative or not-a-number scale would run game time backwards or poison it.
    timeScale_ = (std::isfinite(scale) && scale > 0.0f) ? scale : 0.0f;
}

}  // namespace tarnwick
