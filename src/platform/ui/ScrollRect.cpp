#include "platform/ui/ScrollRect.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace tarnwick {

namespace {

// How far content spanning [low, low + length] must move along one axis to stay within the view
// [viewLow, viewLow + viewLength]: content no longer than the view is pinned to the view's low
// edge (pinLow) or high edge.
float ShiftWithin(float low, float length, float viewLow, float viewLength, bool pinLow) {
    // In a view from 0 to 200, content 300 long starting at 20 moves by -20; starting at -120 it
    // ends at 180 and moves by 20.
    const float high = low + length;
    const float viewHigh = viewLow + viewLength;
    if (length <= viewLength) return pinLow ? viewLow - low : viewHigh - high;
    if (low > viewLow) return viewLow - low;
    if (high < viewHigh) return viewHigh - high;
    return 0.0f;
}

}  // namespace

void ScrollRect::Drag(Vector2 pixels) {
    RectTransform* moved = content.Get();
    if (moved == nullptr || moved->scale() <= 0.0f) return;
    Vector2 along{horizontal ? pixels.x : 0.0f, vertical ? pixels.y : 0.0f};
    moved->anchoredPosition += along / moved->scale();
}

void ScrollRect::Turn(Vector2 notches) {
    const RectTransform* moved = content.Get();
    if (moved == nullptr) return;
    const float step = wheelStep * moved->scale();
    // A list that only scrolls sideways takes the wheel's usual turn sideways.
    const float sideways = -notches.x + (vertical ? 0.0f : notches.y);
    Drag(Vector2{sideways, -notches.y} * step);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* named = viewport.Get()) return named;
    return gameObject().GetComponent<RectTransform>();
}

void ScrollRect::OnEnable() {
    // Remembers which rectangle was hooked, so OnDisable releases that one even if content has
    // been reassigned.
    scrolled_ = content;
    if (RectTransform* scrolled = scrolled_.Get()) {
        scrolled->Hook(scrolled->group_, this, scrolled->text_);
    }
}

void ScrollRect::OnDisable() {
    RectTransform* scrolled = scrolled_.Get();
    // Another scroll view may have hooked the same content since; its hook is left alone.
    if (scrolled != nullptr && scrolled->scroller_.Get() == this) {
        scrolled->Hook(scrolled->group_, nullptr, scrolled->text_);
    }
    scrolled_ = nullptr;
}

void ScrollRect::KeepInBounds(RectTransform& scrolled, int64_t pass) {
    RectTransform* view = viewRect();
    if (view == nullptr || view == &scrolled) return;
    // The view may not have had its turn in this pass, and its placement must be current before
    // the content is measured against it.
    view->LayOut(pass);
    RectTransform* parent = scrolled.parentRect();
    // A trial placement, used only to measure the shift; LayOut places the content for real
    // afterwards, from the corrected anchoredPosition.
    RectTransform::Placement placed =
        scrolled.PlaceIn(parent != nullptr ? &parent->placed_ : nullptr);
    if (placed.scale <= 0.0f) return;
    const Rect& area = placed.rect;
    const Rect& inner = view->placed_.rect;
    Vector2 shift;
    if (horizontal) shift.x = ShiftWithin(area.x, area.width, inner.x, inner.width, true);
    if (vertical) shift.y = ShiftWithin(area.y, area.height, inner.y, inner.height, false);
    scrolled.anchoredPosition += shift / placed.scale;
}

}  // namespace tarnwick
