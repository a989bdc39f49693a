#include "gameplay/Turntable.h"

#include "gameplay/InputHandler.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"

namespace tarnwick {

bool Turntable::TurnWithTouch() {
    const InputHandler::Shared& input = InputHandler::State();
    if (!canRotate || !input._pressing) return false;
    if (Transform* turned = objectToRotate.Get()) {
        // A swipe to the right turns the car the negative way about its own up axis.
        const float degrees = -input.currentTouch.deltaPosition.x * rotationSpeed;
        turned->SetLocalRotation(turned->localRotation() *
                                 Quaternion::AngleAxis(degrees, Vector3::up));
    }
    return true;
}

}  // namespace tarnwick
