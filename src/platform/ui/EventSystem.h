#pragma once

#include <cstddef>
#include <vector>

#include "platform/input/InputState.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/ui/ClickListener.h"
#include "platform/ui/RaycastResult.h"

namespace tarnwick {

class Button;
class Canvas;
class GameObject;
class Graphic;
class ScrollRect;

// The interface's touch receiver. It answers which widgets lie under a screen point: a graphic
// takes part when it is listed (enabled, on an active object), has raycastTarget set, is drawn
// on a canvas whose every canvas above is enabled, has a live GraphicRaycaster on its nearest
// canvas, and the point falls on it (inside its rectangle and, for an image with a minimum hit
// alpha, on what it shows opaquely enough). A query reuses its buffers and keeps nothing.
//
// Once per frame (Phase::Events: after input and the polled services, before Start and Update)
// it follows every touch, or the mouse when no finger is down. A press goes to the first
// enabled Button at or above the top-most widget under it, and to the first ScrollRect there;
// moving further than dragThreshold from where it went down drags that scroll view and lets go
// of the button. The mouse wheel turned over a scroll view (the first at or above the top-most
// widget under the pointer) scrolls it. A click fires in the frame the touch ends, in this pass,
// when it ends with the pressed button top-most under it (at or above the top-most widget) and
// never dragged: the game's Update of that same frame sees what the click did. Every test reads the
// rectangles as the last frame laid them out, as the player saw them. Only the scene's first event
// system (the class-wide instance) handles touches.
//
// What every tap's click shares, such as its sound, is called once here (onAnyClick, after the
// button's own listeners) rather than by each button.
class EventSystem : public Component {
public:
    static constexpr Phase kPhase = Phase::Events;

    // In reference units (scaled with the screen like the widgets).
    float dragThreshold = 20.0f;
    std::vector<ClickListener> onAnyClick;

    template <class V>
    void Fields(V& v) {
        v("dragThreshold", dragThreshold, Range{0.0, 1080.0});
        v("onAnyClick", onAnyClick);
    }

    // The widgets under the point, top-most first: a higher canvas sort order first; at one
    // order, later in the hierarchy (drawn later) first. Written over `results` (its storage is
    // reused). Answers how many.
    std::size_t Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results);

    // Whether any widget lies under the point: a touch there is not a press on the play area.
    bool IsPointerOverUI(Vector2 screenPoint) const;
    // At the primary pointer of this frame's input.
    bool IsPointerOverUI() const;
    // The button a press at the point goes to: the first enabled one at or above the top-most
    // widget under it; null for none.
    Button* TopButton(Vector2 screenPoint);
    // Whether the graphic takes a hit at the point, and at which sort order.
    static bool TakesHit(const Graphic& graphic, Vector2 screenPoint, int& sortingOrder);

protected:
    void Awake() override;
    void StepPhase() override;

private:
    struct Candidate {
        Graphic* graphic;
        int sortingOrder;
        std::size_t listed;
    };

    // A finger (or the mouse) from the frame it went down to the frame it came up.
    struct Pointer {
        int id = 0;
        bool seen = false;
        bool done = false;
        Vector2 pressPosition;
        Ref<Button> button;
        bool showsPress = false;
        Ref<ScrollRect> scroll;
        bool dragging = false;
    };

    static constexpr int kMouse = -1;

    static bool OnTop(const Candidate& a, const Candidate& b);
    // The first active and enabled T at the object or above it.
    template <class T>
    static T* InParents(GameObject* object);

    void Follow(int id, TouchPhase phase, Vector2 position, Vector2 delta);
    void Press(Pointer& pointer, Vector2 position);
    void Move(Pointer& pointer, Vector2 position, Vector2 delta);
    void Lift(Pointer& pointer, Vector2 position);
    void LetGoOfButton(Pointer& pointer);
    Pointer* Find(int id);
    GameObject* TopObject(Vector2 screenPoint);

    std::vector<Candidate> candidates_;
    std::vector<RaycastResult> hits_;
    std::vector<Pointer> pointers_;
};

}  // namespace tarnwick
