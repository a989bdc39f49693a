/*
 * While enabled, it listens for the named event and sets the target's active state when that
 * comes. The name must not change in between, because OnDisable uses it again to find the
 * listener.
 */
#include "presentation/EventActivator.h"

#include "core/EventManager.h"
#include "platform/scene/GameObject.h"

namespace tarnwick {

void EventActivator::Heard() {
    if (GameObject* object = target.Get()) object->SetActive(activate);
}

void EventActivator::OnEnable() {
    EventManager::StartListening(EventName(eventName), Listen<&EventActivator::Heard>(this));
}

void EventActivator::OnDisable() {
    EventManager::StopListening(EventName(eventName), Listen<&EventActivator::Heard>(this));
}

}  // namespace tarnwick
