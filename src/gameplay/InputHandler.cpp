/*
 * The first touch is sampled once a frame into shared state, which static methods hand to any
 * reader. Events decide when sampling runs: a started game or an open shop is enough, and a touch
 * over the interface counts as no press.
 */
#include "gameplay/InputHandler.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/EventSystem.h"

namespace tarnwick {

namespace {

// What a runtime without a handler reads: nothing pressed, ever.
const InputHandler::Shared kNobodyPresses;

}  // namespace

// The result refers to the handler's live state, so it changes with later frames and must not be
// kept beyond the handler's life.
const InputHandler::Shared& InputHandler::State() {
    Runtime* runtime = Runtime::Current();
    InputHandler* handler =
        runtime != nullptr ? runtime->instances().Registered<InputHandler>() : nullptr;
    return handler != nullptr ? handler->shared_ : kNobodyPresses;
}

Vector3 InputHandler::RelativeTouchDeltaPositionInWorld() {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) return Vector3::zero;
    Vector2 screen = runtime->input().screenSize;
    Vector2 delta = State().currentTouch.deltaPosition;
    if (screen.x <= 0.0f || screen.y <= 0.0f) return Vector3::zero;
    // A share of the screen, not scene units: 54 pixels across a width of 1080 give 0.05.
    return {delta.x / screen.x, delta.y / screen.y, 0.0f};
}

template <class Action>
void InputHandler::ForEachListener(Action action) {
    action(EventNames::GameplayStarted, Listen<&InputHandler::GameHasStarted>(this));
    action(EventNames::UpdateReferenceEvent, Listen<&InputHandler::GameHasStopped>(this));
    action(EventNames::OpenShop, Listen<&InputHandler::ShopIsOpen>(this));
    action(EventNames::TakeMeBackToTheGarage, Listen<&InputHandler::ShopIsClosed>(this));
}

void InputHandler::Awake() {
    runtime().instances().Set(*this);
}

void InputHandler::Start() {
    eventSystem_ = scene().FindObjectOfType<EventSystem>();
}

void InputHandler::OnEnable() {
    ForEachListener(kStartListening);
}

void InputHandler::OnDisable() {
    ForEachListener(kStopListening);
}

void InputHandler::GameHasStopped() {
    gameStarted = false;
    // Dropped here because Update may return early from now on and would leave the press standing.
    shared_._pressing = false;
}

bool InputHandler::IsPointerOverUIObject() const {
    const EventSystem* events = eventSystem_.Get();
    return events != nullptr && events->IsPointerOverUI(runtime().input().pointerPosition);
}

void InputHandler::Update() {
    if (!gameStarted && !shopIsOpen) return;
    const InputState& input = runtime().input();
    if (input.touchCount() == 0 || IsPointerOverUIObject()) {
        // currentTouch keeps the last touch, so _pressing tells whether it is current.
        shared_._pressing = false;
        return;
    }
    shared_.currentTouch = input.touches.front();
    shared_._pressing = true;
}

}  // namespace tarnwick
