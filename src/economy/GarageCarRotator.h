#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Transform;

// The shop's turntable: while the shop is open the player turns the preview car with a
// horizontal drag.
class GarageCarRotator : public Component {
public:
    Ref<Transform> objectToRotate;
    // Degrees of turn per pixel of horizontal finger movement.
    float rotationSpeed = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("objectToRotate", objectToRotate);
        v("rotationSpeed", rotationSpeed, Range{-100, 100});
    }

    // Run-time state: rotation is allowed.
    bool canRotate = false;

    // "Open Shop".
    void PlayerCanRotateNow() { canRotate = true; }
    // "Take Me Back To The Garage".
    void NewGameStartedStopPlayerControl() { canRotate = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class Action>
    void ForEachListener(Action action);
};

}  // namespace tarnwick
