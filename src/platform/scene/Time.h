#pragma once

#include <cstdint>

namespace tarnwick {

// Game time of the current frame. Frame time is scaled by the global time scale:
// at scale 0 nothing that waits in game seconds advances.
class Time {
public:
    void BeginFrame(float unscaledDeltaSeconds);

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    int64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    int64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
};

}  // namespace tarnwick
