#include "gameplay/CarRotator.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/GameManager.h"
#include "gameplay/InputHandler.h"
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
    ForEachListener(kStartListening);
}

void CarRotator::OnDisable() {
    ForEachListener(kStopListening);
    // The car switches off as it leaves the shop, so it does not hear the next car come: the
    // next car must not arrive turnable, or a swipe while spraying would turn it away.
    NewGameStartedStopPlayerControl();
}

void CarRotator::Update() {
    if (!TurnWithTouch()) return;
    CountTutorialTurning(InputHandler::State().currentTouch.phase == TouchPhase::Moved);
}

void CarRotator::CountTutorialTurning(bool moved) {
    const GameManager* game = GameManager::Instance();
    // Without a game manager the tutorial counts as done, so nothing is reported.
    const bool tutorialIsDone = game == nullptr || game->tutorialIsDone;
    if (tutorialIsDone || !moved) return;
    tempForAnalytics += runtime().time().deltaTime();
    // Strictly more than a second: with 0.25 s frames the report comes on the fifth, at 1.25, and
    // the extra 0.25 is dropped. A still finger adds nothing but keeps the total.
    if (tempForAnalytics > kTurningSecondsPerReport) {
        EventManager::TriggerEvent(EventNames::RotatingCarAfterLevelComplete);
        tempForAnalytics = 0.0f;
    }
}

}  // namespace tarnwick
