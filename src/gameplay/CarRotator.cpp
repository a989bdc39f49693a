#include "gameplay/CarRotator.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/GameManager.h"
#include "gameplay/InputHandler.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace tarnwick {

namespace {

// During the tutorial, each full second of turning is reported once.
constexpr float kTurningSecondsPerReport = 1.0f;

}  // namespace

template <class Action>
void CarRotator::ForEachListener(Action action) {
    action(EventNames::GameOverRoutineIsDone, Listen<&CarRotator::PlayerCanRotateNow>(this));
    action(EventNames::UpdateReferenceEvent,
           Listen<&CarRotator::NewGameStartedStopPlayerControl>(this));
}

void CarRotator::OnEnable() {
    ForEachListener(
        [](EventName name, auto listener) { EventManager::StartListening(name, listener); });
}

void CarRotator::OnDisable() {
    ForEachListener(
        [](EventName name, auto listener) { EventManager::StopListening(name, listener); });
}

void CarRotator::Update() {
    if (!canRotate || !TurnWithTouch(objectToRotate, rotationSpeed)) return;
    CountTutorialTurning(InputHandler::State().currentTouch.phase == TouchPhase::Moved);
}

bool CarRotator::TurnWithTouch(const Ref<Transform>& turned, float rotationSpeed) {
    const InputHandler::Shared& input = InputHandler::State();
    if (!input._pressing) return false;
    if (Transform* object = turned.Get()) {
        // A swipe to the right turns the car the negative way about its own up axis.
        const float degrees = -input.currentTouch.deltaPosition.x * rotationSpeed;
        object->SetLocalRotation(object->localRotation() *
                                 Quaternion::AngleAxis(degrees, Vector3::up));
    }
    return true;
}

void CarRotator::CountTutorialTurning(bool moved) {
    const GameManager* game = GameManager::Instance();
    const bool tutorialIsDone = game == nullptr || game->tutorialIsDone;
    if (tutorialIsDone || !moved) return;
    tempForAnalytics += runtime().time().deltaTime();
    if (tempForAnalytics > kTurningSecondsPerReport) {
        EventManager::TriggerEvent(EventNames::RotatingCarAfterLevelComplete);
        tempForAnalytics = 0.0f;
    }
}

}  // namespace tarnwick
