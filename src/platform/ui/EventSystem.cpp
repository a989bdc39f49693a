/*
 * Turns the frame's touches, or the mouse, into button presses, clicks and scroll drags. StepPhase
 * hands each touch to Follow, which keeps one Pointer per finger and passes it on to Press, Move
 * or Lift; these find what lies under the point through TopObject and Raycast. Pointers carry a
 * press from frame to frame, while candidates_ serves a single Raycast. A pointer with showsPress
 * set owes its button one ShowPress(false), which LetGoOfButton normally pays.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/HierarchyOrder.h"
#include "platform/ui/ScrollRect.h"

namespace tarnwick {

namespace {

// More fingers than this at once reallocate the pointer list once.
constexpr std::size_t kPointersKept = 10;
constexpr std::size_t kHitsKept = 32;

}  // namespace

std::size_t EventSystem::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    candidates_.clear();
    const std::vector<Component*>& graphics = runtime().list(Phase::Graphics).members();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        // The list can hold empty slots, which are skipped; i still counts them, which leaves the
        // relative order unchanged.
        if (graphics[i] == nullptr) continue;
        auto& graphic = static_cast<Graphic&>(*graphics[i]);
        int sortingOrder = 0;
        if (TakesHit(graphic, screenPoint, sortingOrder)) {
            candidates_.push_back({&graphic, sortingOrder, i});
        }
    }
    std::sort(candidates_.begin(), candidates_.end(), &OnTop);
    for (const Candidate& candidate : candidates_) {
        // Results hold Refs, while the candidates' raw pointers are cleared below so that none
        // outlasts the query.
        results.push_back({Ref<Graphic>(candidate.graphic),
                           Ref<GameObject>(candidate.graphic->gameObject()),
                           candidate.sortingOrder});
    }
    candidates_.clear();
    return results.size();
}

// The first hit settles the answer, so this needs neither the sort nor the shared buffers and can
// stay const.
bool EventSystem::IsPointerOverUI(Vector2 screenPoint) const {
    for (const Component* member : runtime().list(Phase::Graphics).members()) {
        int sortingOrder = 0;
        if (member != nullptr &&
            TakesHit(static_cast<const Graphic&>(*member), screenPoint, sortingOrder)) {
            return true;
        }
    }
    return false;
}

bool EventSystem::IsPointerOverUI() const {
    return IsPointerOverUI(runtime().input().pointerPosition);
}

bool EventSystem::TakesHit(const Graphic& graphic, Vector2 screenPoint, int& sortingOrder) {
    if (!graphic.raycastTarget || !graphic.HitsAt(screenPoint)) return false;
    const Canvas* canvas = graphic.DrawnOn(sortingOrder);
    if (canvas == nullptr) return false;
    // The raycaster is looked up on the canvas that DrawnOn answers; without an enabled one there,
    // the graphic is drawn but takes no hit.
    const auto* raycaster = canvas->gameObject().GetComponent<GraphicRaycaster>();
    return raycaster != nullptr && raycaster->isActiveAndEnabled();
}

bool EventSystem::OnTop(const Candidate& a, const Candidate& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    const Transform& ta = a.graphic->transform();
    const Transform& tb = b.graphic->transform();
    // Two graphics on one object keep a fixed order: the one listed later on top.
    if (&ta == &tb) return a.listed > b.listed;
    // The arguments are swapped on purpose: the graphic later in the hierarchy is drawn over the
    // earlier one, so it must sort first here.
    return HierarchyOrder::Before(tb, ta);
}

void EventSystem::Awake() {
    pointers_.reserve(kPointersKept);
    hits_.reserve(kHitsKept);
    candidates_.reserve(kHitsKept);
}

void EventSystem::StepPhase() {
    if (!runtime().instances().Claim(*this)) return;
    for (Pointer& pointer : pointers_)
        pointer.seen = false;
    const InputState& input = runtime().input();
    // Touches win over the mouse. A mouse press already being followed then stays unseen this
    // frame and is dropped below without a click.
    if (!input.touches.empty()) {
        for (const Touch& touch : input.touches)
            Follow(touch.fingerId, touch.phase, touch.position, touch.deltaPosition);
    } else if (input.pointerDown || input.pointerHeld || input.pointerUp) {
        TouchPhase phase = input.pointerDown ? TouchPhase::Began
                           : input.pointerUp ? TouchPhase::Ended
                                             : TouchPhase::Moved;
        Follow(kMouse, phase, input.pointerPosition, input.pointerDelta);
    }
    if (input.wheel != Vector2::zero) {
        if (ScrollRect* scroll = InParents<ScrollRect>(TopObject(input.pointerPosition))) {
            scroll->Turn(input.wheel);
        }
    }
    // A finger that went missing without coming up clicks nothing.
    for (Pointer& pointer : pointers_) {
        if (!pointer.seen) LetGoOfButton(pointer);
    }
    // Finished pointers are only marked until here, so no record is removed while touches are
    // still being followed.
    std::erase_if(pointers_, [](const Pointer& pointer) { return pointer.done || !pointer.seen; });
}

void EventSystem::Follow(int id, TouchPhase phase, Vector2 position, Vector2 delta) {
    Pointer* pointer = Find(id);
    if (phase == TouchPhase::Began) {
        // A second Began for a finger still being followed means its end was not seen. The old
        // press is let go first, or its button would go on counting it.
        if (pointer != nullptr) {
            LetGoOfButton(*pointer);
            *pointer = Pointer{};
        } else {
            pointer = &pointers_.emplace_back();
        }
        pointer->id = id;
        pointer->seen = true;
        Press(*pointer, position);
        return;
    }
    // A finger already down when the event system began is not followed.
    if (pointer == nullptr) return;
    pointer->seen = true;
    switch (phase) {
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Move(*pointer, position, delta);
            break;
        case TouchPhase::Ended:
            Lift(*pointer, position);
            break;
        case TouchPhase::Canceled:
        case TouchPhase::Began:
            LetGoOfButton(*pointer);
            pointer->done = true;
            break;
    }
}

void EventSystem::Press(Pointer& pointer, Vector2 position) {
    // Both targets are fixed at the press: sliding onto another button or scroll view later does
    // not change which one this pointer works on.
    pointer.pressPosition = position;
    GameObject* top = TopObject(position);
    pointer.scroll = InParents<ScrollRect>(top);
    Button* button = InParents<Button>(top);
    pointer.button = button;
    if (button != nullptr) {
        button->ShowPress(true);
        pointer.showsPress = true;
    }
}

void EventSystem::Move(Pointer& pointer, Vector2 position, Vector2 delta) {
    ScrollRect* scroll = pointer.scroll.Get();
    // A scroll view switched off counts as none, so the press can still click its button; a drag
    // already begun stays a drag but moves nothing.
    if (scroll != nullptr && !scroll->isActiveAndEnabled()) scroll = nullptr;
    if (pointer.dragging) {
        if (scroll != nullptr) scroll->Drag(delta);
        return;
    }
    // The threshold is in reference units: on a screen 540 pixels wide the scale is 0.5, so the
    // default 20 becomes 10 pixels.
    const float threshold = dragThreshold * Canvas::ScaleFor(runtime().input().screenSize);
    if (scroll != nullptr && Vector2::Distance(position, pointer.pressPosition) > threshold) {
        pointer.dragging = true;
        LetGoOfButton(pointer);
        // The content catches up with the finger from where it went down.
        scroll->Drag(position - pointer.pressPosition);
        return;
    }
    Button* button = pointer.button.Get();
    if (button == nullptr) return;
    if (!button->isActiveAndEnabled()) {
        // It forgot its presses when it was switched off.
        pointer.button = nullptr;
        pointer.showsPress = false;
        return;
    }
    // Sliding off the button hides the press but keeps pointer.button, so sliding back shows it
    // again and lifting there still clicks. ShowPress is called only on a change, which keeps this
    // pointer's share of the count at 0 or 1.
    bool over = TopButton(position) == button;
    if (over != pointer.showsPress) {
        button->ShowPress(over);
        pointer.showsPress = over;
    }
}

void EventSystem::Lift(Pointer& pointer, Vector2 position) {
    Button* pressed = pointer.button.Get();
    // The hit test runs again at the lifting point. A button disabled or covered since the press
    // is no longer the top one, so it is not clicked.
    Button* clicked = pressed != nullptr && !pointer.dragging && TopButton(position) == pressed
                          ? pressed
                          : nullptr;
    // The press is let go and the pointer marked done before the click runs, so the listeners find
    // the button already released.
    LetGoOfButton(pointer);
    pointer.done = true;
    // Last: what the click does may reach anything, this event system included.
    if (clicked == nullptr || !clicked->Click()) return;
    ClickListener::InvokeAll(onAnyClick, runtime().platform().log, "EventSystem",
                             gameObject().name(), "onAnyClick");
}

void EventSystem::LetGoOfButton(Pointer& pointer) {
    Button* button = pointer.button.Get();
    if (button != nullptr && pointer.showsPress) button->ShowPress(false);
    pointer.button = nullptr;
    pointer.showsPress = false;
}

EventSystem::Pointer* EventSystem::Find(int id) {
    for (Pointer& pointer : pointers_) {
        // A finished pointer is passed over, so a finger id used again in the same frame gets a
        // fresh record.
        if (pointer.id == id && !pointer.done) return &pointer;
    }
    return nullptr;
}

GameObject* EventSystem::TopObject(Vector2 screenPoint) {
    // This overwrites hits_, so the previous query's results are gone after each call.
    if (Raycast(screenPoint, hits_) == 0) return nullptr;
    return hits_.front().gameObject.Get();
}

Button* EventSystem::TopButton(Vector2 screenPoint) {
    return InParents<Button>(TopObject(screenPoint));
}

template <class T>
T* EventSystem::InParents(GameObject* object) {
    if (object == nullptr) return nullptr;
    for (Transform* at = &object->transform(); at != nullptr; at = at->parent()) {
        T* found = at->gameObject().GetComponent<T>();
        // A disabled match does not end the search: the climb goes on to the parents, so a press
        // on a disabled inner button can reach an enabled one above it.
        if (found != nullptr && found->isActiveAndEnabled()) return found;
    }
    return nullptr;
}

}  // namespace tarnwick
