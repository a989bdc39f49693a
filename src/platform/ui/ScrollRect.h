#pragma once

#include <cstdint>

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class RectTransform;

// A scrolling view: a touch that goes down on it (or on anything within it, such as an item's
// button) and moves further than the event system's drag threshold drags the content rectangle
// with the finger, along the axes it scrolls, and clicks nothing. The content is kept within
// the viewport (the scroll view's own rectangle unless another is named) in every layout: its
// far edges never come inside the viewport's, and content smaller than the viewport sits at the
// viewport's top (vertical) or left (horizontal) edge. So a list that grows or shrinks stays in
// bounds without a drag. The mouse wheel turned over it scrolls it too, wheelStep reference
// units a notch: a turn away from the player shows what lies above (or, in a list that only
// scrolls sideways, to the left). The content is taken when the scroll view is enabled; the
// viewport must not lie inside it.
class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    float wheelStep = 120.0f;

    template <class V>
    void Fields(V& v) {
        v("content", content);
        v("viewport", viewport);
        v("horizontal", horizontal);
        v("vertical", vertical);
        v("wheelStep", wheelStep, Range{0.0, 1080.0});
    }

    // Moves the content by a drag of so many screen pixels, along the axes it scrolls. The next
    // layout keeps it within bounds.
    void Drag(Vector2 pixels);
    // Moves the content by a turn of the mouse wheel (see InputState::wheel).
    void Turn(Vector2 notches);

    RectTransform* viewRect() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;

    // Before the content is placed in a layout pass: moves it back within bounds.
    void KeepInBounds(RectTransform& scrolled, int64_t pass);

    Ref<RectTransform> scrolled_;
};

}  // namespace tarnwick
