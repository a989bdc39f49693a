#include "presentation/AnimationsManager.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Runtime.h"

namespace tarnwick {

AnimationsManager* AnimationsManager::Instance() {
    return Runtime::InstanceOf<AnimationsManager>();
}

void AnimationsManager::Awake() {
    runtime().instances().Set(*this);
}

void AnimationsManager::StartNewGameRoutine() {
    StartRoutine(NewGameStartingRoutine());
}

// From the garage to a new car: the spotlight goes, the new car is placed, the opening starts.
Routine AnimationsManager::NewGameStartingRoutine() {
    co_await WaitSeconds(1.0f);
    if (Animator* spotLight = spotLightAnimator.Get()) spotLight->Play("SpotLightDisappear");
    co_await WaitSeconds(2.5f);
    if (Animator* carBase = carBaseAnimator.Get()) carBase->applyRootMotion = false;
    EventManager::TriggerEvent(EventNames::UpdateReferenceEvent);
    co_await WaitSeconds(0.5f);
    EventManager::TriggerEvent(EventNames::GameplayStartingRoutine);
}

}  // namespace tarnwick
