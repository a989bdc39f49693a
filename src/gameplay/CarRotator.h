#pragma once

#include "gameplay/Turntable.h"

namespace tarnwick {

// Lets the player turn the finished car on its turntable with a horizontal swipe, from the end
// of the level's closing routine ("Game Over Routine Is Done") until the next car is placed
// ("Update Reference Event") or the car is switched off (it left the shop).
class CarRotator : public Turntable {
public:
    // Run-time state: seconds of turning during the tutorial since the last report.
    float tempForAnalytics = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class Action>
    void ForEachListener(Action action);
    void CountTutorialTurning(bool moved);
};

}  // namespace tarnwick
