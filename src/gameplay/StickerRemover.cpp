/*
 * Subscribes to the start event of its side while enabled, and that event raises the side's flag
 * and holds the film still. From then on Update passes each frame to the swipe step, which turns
 * finger movement into film speed and adds frame time to t. Once t is large enough, TryToFinish
 * lowers the flag, lets the film run and raises the side's removal event.
 */
#include "gameplay/StickerRemover.h"

#include <string>
#include <string_view>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "gameplay/IndicatorHandle.h"
#include "gameplay/InputHandler.h"
#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"
#include "presentation/Vibration.h"

namespace tarnwick {

namespace {

constexpr std::string_view kFilmState = "StickerDisappear";
constexpr float kSwipingSecondsToRemove = 0.25f;
constexpr float kSwipingFilmSpeed = 1.4f;
constexpr float kMouseSwipingFilmSpeed = 1.2f;
constexpr float kFinishingFilmSpeed = 1.0f;

}  // namespace

// On false the name is left untouched, so callers must test the result before using it.
bool StickerRemover::StartEvent(EventName& name) const {
    switch (mySide) {
        case Side::Right:
            name = EventNames::StartRemovingRightSticker;
            return true;
        case Side::Left:
            name = EventNames::StartRemovingLeftSticker;
            return true;
    }
    return false;
}

void StickerRemover::OnEnable() {
    EventName start = "";
    if (!StartEvent(start)) return;
    eventToTrigger =
        mySide == Side::Right ? EventNames::StickerRightRemoved : EventNames::StickerLeftRemoved;
    EventManager::StartListening(start, Listen<&StickerRemover::StartRemovingSticker>(this));
}

void StickerRemover::OnDisable() {
    EventName start = "";
    if (StartEvent(start)) {
        EventManager::StopListening(start, Listen<&StickerRemover::StartRemovingSticker>(this));
    }
}

void StickerRemover::Start() {
    myIndicator = gameObject().GetComponentInChildren<IndicatorHandle>(true);
    ShowHint(false);
}

void StickerRemover::StartRemovingSticker() {
    if (mySide == Side::Right) shouldRemoveRight = true;
    if (mySide == Side::Left) shouldRemoveLeft = true;
    ShowHint(true);
    Animator* film = myStickerAnimator.Get();
    if (film == nullptr || film->controller == nullptr) {
        runtime().platform().log.Warning(
            "StickerRemover on \"" + gameObject().name() +
            "\": the film has no animation controller; it comes off without its animation");
    } else {
        // Restarts the state from its beginning; the zero speed set below then holds it there
        // until a swipe.
        film->Play(kFilmState, -1, 0.0f);
    }
    SetFilmSpeed(0.0f);
}

void StickerRemover::Update() {
    if (shouldRemoveRight) {
        RemoveRightOrLeft(true);
    } else if (shouldRemoveLeft) {
        RemoveRightOrLeft(false);
    }
}

void StickerRemover::RemoveRightOrLeft(bool isRight) {
    const InputHandler::Shared& input = InputHandler::State();
    if (input._pressing) {
        const Touch& touch = input.currentTouch;
        const float moved = touch.deltaPosition.x;
        // Movement the wrong way matches neither branch: it adds no time, and the film keeps the
        // speed it already had. A lifting finger has phase Ended, not Moved, so it stops the film
        // here.
        if (touch.phase != TouchPhase::Moved) {
            SetFilmSpeed(0.0f);
        } else if (isRight ? moved < 0.0f : moved > 0.0f) {
            // Time counts, not distance: a slow swipe earns the same frame time as a fast one.
            t += runtime().time().deltaTime();
            Vibration::SmallVibrate();
            SetFilmSpeed(kSwipingFilmSpeed);
            if (IndicatorHandle* hint = myIndicator.Get()) hint->elapsedWaitTime = 0.0f;
        }
        if (touch.phase == TouchPhase::Ended) {
            EventManager::FireAnalyticsEvent(AnalyticsEvents::SwipedToRemoveSticker, 0);
        }
    }
    TryToFinish(isRight, true);
}

void StickerRemover::RemoveLeftOrRightInEditorOnly(bool isRight) {
    const InputHandler::Shared& input = InputHandler::State();
    if (input._pressing) {
        const float moved = input.mouseDeltaX;
        // The mouse branch reads no touch phase, so a delta of exactly zero stands for a pointer
        // at rest.
        if (moved == 0.0f) {
            SetFilmSpeed(0.0f);
        } else if (isRight ? moved < 0.0f : moved > 0.0f) {
            t += runtime().time().deltaTime();
            SetFilmSpeed(kMouseSwipingFilmSpeed);
            if (IndicatorHandle* hint = myIndicator.Get()) hint->elapsedWaitTime = 0.0f;
        }
    }
    TryToFinish(isRight, false);
}

// The film comes off once the swiping time passes a quarter of a second.
void StickerRemover::TryToFinish(bool isRight, bool vibrate) {
    // The limit itself is not enough. At 0.02 seconds a frame, 12 swiped frames give about 0.24
    // and change nothing; the 13th gives about 0.26 and finishes.
    if (!(t > kSwipingSecondsToRemove)) return;
    t = 0.0f;
    ShowHint(false);
    if (vibrate) Vibration::SmallVibrate();
    // With the flag lowered below, Update stops setting the speed, so the film plays on without
    // further swiping.
    SetFilmSpeed(kFinishingFilmSpeed);
    if (isRight) {
        shouldRemoveRight = false;
    } else {
        shouldRemoveLeft = false;
    }
    // Comes after t and the flag are reset, so a listener that starts a removal straight away does
    // not have its flag cleared here.
    EventManager::TriggerEvent(eventToTrigger);
}

void StickerRemover::SetFilmSpeed(float speed) {
    if (Animator* film = myStickerAnimator.Get()) film->speed = speed;
}

void StickerRemover::ShowHint(bool shown) {
    if (IndicatorHandle* hint = myIndicator.Get()) hint->gameObject().SetActive(shown);
}

}  // namespace tarnwick
