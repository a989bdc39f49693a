#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Transform;

// A car the player turns with a horizontal swipe while turning is allowed: the finished car in
// the paint shop, the preview car in the shop. The classes that derive say when it is allowed.
class Turntable : public Component {
public:
    Ref<Transform> objectToRotate;
    // Degrees of turn per pixel of horizontal finger movement.
    float rotationSpeed = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("objectToRotate", objectToRotate);
        v("rotationSpeed", rotationSpeed);
    }

    // Run-time state: turning is allowed.
    bool canRotate = false;

    void PlayerCanRotateNow() { canRotate = true; }
    void NewGameStartedStopPlayerControl() { canRotate = false; }

protected:
    // While turning is allowed and the play area is pressed, turns the object about its own up
    // axis by the shared touch's horizontal movement; answers whether it did.
    bool TurnWithTouch();
};

}  // namespace tarnwick
