/*
 * Ties two inherited turntable handlers to the shop opening and the return to the garage while the
 * component is enabled. One list of pairs serves both adding and removing, so the two can't
 * differ.
 */
#include "economy/GarageCarRotator.h"

#include "core/EventManager.h"
#include "core/EventNames.h"

namespace tarnwick {

template <class Action>
void GarageCarRotator::ForEachListener(Action action) {
    action(EventNames::OpenShop, Listen<&GarageCarRotator::PlayerCanRotateNow>(this));
    action(EventNames::TakeMeBackToTheGarage,
           Listen<&GarageCarRotator::NewGameStartedStopPlayerControl>(this));
}

void GarageCarRotator::OnEnable() {
    ForEachListener(
        [](EventName name, auto listener) { EventManager::StartListening(name, listener); });
}

void GarageCarRotator::OnDisable() {
    ForEachListener(
        [](EventName name, auto listener) { EventManager::StopListening(name, listener); });
}

}  // namespace tarnwick
