/*
 * Answers where a graphic lies, what tints it and which canvas shows it, by looking up components
 * on its object and the objects above.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tarnwick {

RectTransform* Graphic::rectTransform() const {
    if (RectTransform* known = rect_.Get()) return known;
    RectTransform* found = gameObject().GetComponent<RectTransform>();
    // Only a found rectangle short-cuts the next call; a null result is looked up again, so one
    // added later is noticed.
    rect_ = found;
    return found;
}

bool Graphic::HitsAt(Vector2 screenPoint) const {
    const RectTransform* rect = rectTransform();
    return rect != nullptr && rect->ShowsAt(screenPoint);
}

Color Graphic::tint() const {
    const Button* button = tintedBy_.Get();
    return button != nullptr ? button->stateColor() : Color::white;
}

const Canvas* Graphic::DrawnOn(int& sortingOrder) const {
    const Canvas* nearest = nullptr;
    for (const Transform* at = &transform(); at != nullptr; at = at->parent()) {
        const Canvas* canvas = at->gameObject().GetComponent<Canvas>();
        if (canvas == nullptr) continue;
        if (!canvas->isActiveAndEnabled()) return nullptr;
        if (nearest == nullptr) nearest = canvas;
        // Overwritten at each canvas on the way up, so the outermost wins: order 5 inside order 2
        // gives 2.
        sortingOrder = canvas->sortingOrder;
    }
    return nearest;
}

}  // namespace tarnwick
