#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

// Lets the player turn the finished car on its turntable with a horizontal swipe, from the end
// of the level's closing routine until the next car is placed.
class CarRotator : public Component {
public:
    Ref<Transform> objectToRotate;
    // Degrees of turn per pixel of horizontal finger movement.
    float rotationSpeed = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("objectToRotate", objectToRotate);
        v("rotationSpeed", rotationSpeed);
    }

    // Run-time state.
    bool canRotate = false;
    // Seconds of turning during the tutorial since the last report.
    float tempForAnalytics = 0.0f;

    // "Game Over Routine Is Done".
    void PlayerCanRotateNow() { canRotate = true; }
    // "Update Reference Event".
    void NewGameStartedStopPlayerControl() { canRotate = false; }

    // While the play area is pressed, turns the object about its own up axis by the shared
    // touch's horizontal movement; answers whether the area is pressed.
    static bool TurnWithTouch(const Ref<Transform>& turned, float rotationSpeed);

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
