/*
 * Filters the frame's pointer press through a series of early exits in Update, and hands the
 * object hit by the camera ray to Tell, which notifies its receivers.
 */
#include "gameplay/TapVolumeInput.h"

#include "gameplay/Tappable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/EventSystem.h"

namespace tarnwick {

void TapVolumeInput::Start() {
    eventSystem_ = scene().FindObjectOfType<EventSystem>();
}

void TapVolumeInput::Update() {
    const InputState& input = runtime().input();
    if (!input.pointerDown) return;
    const Vector2 point = input.pointerPosition;
    const EventSystem* events = eventSystem_.Get();
    // Without an event system this check is skipped, so presses go straight on to the ray.
    if (events != nullptr && events->IsPointerOverUI(point)) return;
    const Camera* camera = Camera::main(runtime());
    if (camera == nullptr) {
        noCamera_.Say(runtime().platform().log,
                      "TapVolumeInput: no main camera; taps on the scene are not seen");
        return;
    }
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay({point.x, point.y, 0.0f}), hit)) return;
    Tell(hit.collider->gameObject());
}

void TapVolumeInput::Tell(GameObject& tapped) {
    // A receiver may change the object's components; read the count afresh each time.
    for (std::size_t i = 0; i < tapped.componentCount(); ++i) {
        // Tappable is not derived from Component, so the cast has to look at each component's
        // run-time type; those without the interface give null and are passed over.
        if (auto* receiver = dynamic_cast<Tappable*>(&tapped.GetComponentAt(i))) {
            receiver->Tapped();
        }
    }
}

}  // namespace tarnwick
