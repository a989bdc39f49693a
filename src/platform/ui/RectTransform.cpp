/*
 * Works out where a rectangle lies on the screen, its scale and its clip from its parent's
 * placement. In the layout phase LayOut climbs to the parent first, runs the hooked group and
 * scroll view, stores the result of PlaceIn, then lets the group and text work from it. Readers
 * get that stored placement through Current, or one computed up the parent chain before the first
 * layout.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace tarnwick {

Rect RectTransform::screenRect() const {
    return Current().rect;
}

float RectTransform::scale() const {
    return Current().scale;
}

Vector2 RectTransform::size() const {
    Placement placement = Current();
    // An object scaled to nothing has a placement scale of 0, which cannot be divided by.
    if (placement.scale <= 0.0f) return Vector2::zero;
    return placement.rect.size() / placement.scale;
}

Vector2 RectTransform::NormalizedPoint(Vector2 screenPoint) const {
    Rect rect = screenRect();
    if (rect.width <= 0.0f || rect.height <= 0.0f) return Vector2::zero;
    return {(screenPoint.x - rect.x) / rect.width, (screenPoint.y - rect.y) / rect.height};
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    if (parent == nullptr) return nullptr;
    // The component lookup is repeated only when the parent differs from the one last seen.
    if (parentSeen_.Get() != parent) {
        parentSeen_ = parent;
        parentRect_ = parent->gameObject().GetComponent<RectTransform>();
    }
    return parentRect_.Get();
}

void RectTransform::OnEnable() {
    pass_ = kNotLaidOut;
}

void RectTransform::StepPhase() {
    LayOut(runtime().time().frameCount());
}

void RectTransform::LayOut(int64_t pass) {
    if (pass_ == pass) return;
    // Marked before any work, so a later call in the same pass, from a child, a scroll view or its
    // own step, returns at once and the hooks run once.
    pass_ = pass;
    RectTransform* parent = parentRect();
    if (parent != nullptr) parent->LayOut(pass);
    const Placement* outer = parent != nullptr ? &parent->placed_ : nullptr;
    if (hooked_) [[unlikely]]
        BeforePlacing(outer, pass);
    placed_ = PlaceIn(outer);
    if (hooked_) [[unlikely]]
        AfterPlacing();
}

void RectTransform::BeforePlacing(const Placement* outer, int64_t pass) {
    // Fit comes first because KeepInBounds measures the content with the sizeDelta that Fit has
    // just set.
    if (LayoutGroup* group = group_.Get()) group->Fit(*this, OuterSize(outer));
    if (ScrollRect* scroller = scroller_.Get()) scroller->KeepInBounds(*this, pass);
}

void RectTransform::AfterPlacing() {
    // Children call this LayOut before placing themselves, so the anchors and sizes written here
    // count in the same pass.
    if (LayoutGroup* group = group_.Get()) group->Arrange(*this);
    if (Text* text = text_.Get()) text->Refresh(placed_.rect, placed_.scale);
}

void RectTransform::Hook(Ref<LayoutGroup> group, Ref<ScrollRect> scroller, Ref<Text> text) {
    group_ = group;
    scroller_ = scroller;
    text_ = text;
    // Refreshed on every change of hooks, since LayOut skips both hook steps while it is false.
    hooked_ = group_.handle().table != nullptr || scroller_.handle().table != nullptr ||
              text_.handle().table != nullptr;
}

Vector2 RectTransform::OuterSize(const Placement* outer) const {
    if (outer == nullptr) return Canvas::ReferenceSizeFor(runtime().input().screenSize);
    if (outer->scale <= 0.0f) return Vector2::zero;
    return outer->rect.size() / outer->scale;
}

RectTransform::Placement RectTransform::Current() const {
    // After the first layout this is the last pass's result, so fields changed since then do not
    // show until the next pass.
    return pass_ == kNotLaidOut ? Compute() : placed_;
}

RectTransform::Placement RectTransform::Compute() const {
    RectTransform* parent = parentRect();
    if (parent == nullptr) return PlaceIn(nullptr);
    Placement outer = parent->Current();
    return PlaceIn(&outer);
}

RectTransform::Placement RectTransform::PlaceIn(const Placement* parent) const {
    Placement outer;
    if (parent != nullptr) {
        outer = *parent;
    } else {
        Vector2 screen = runtime().input().screenSize;
        outer = {{0.0f, 0.0f, screen.x, screen.y}, Canvas::ScaleFor(screen)};
        // A canvas's own rectangle is the screen.
        if (gameObject().GetComponent<Canvas>() != nullptr) return outer;
    }
    // In a parent 1000 pixels wide at scale 2, anchors 0 to 1 and a sizeDelta of -20 give a width
    // of 960; a centred pivot then puts the left edge 20 pixels in.
    Vector2 low = outer.rect.min() + Vector2::Scale(outer.rect.size(), anchorMin);
    Vector2 high = outer.rect.min() + Vector2::Scale(outer.rect.size(), anchorMax);
    Vector2 size = (high - low) + sizeDelta * outer.scale;
    Vector2 pivotAt = low + Vector2::Scale(high - low, pivot) + anchoredPosition * outer.scale;
    // The object's own scale grows or shrinks it about its pivot, and everything inside it: a
    // panel that pops in, a door that closes downwards. Sizes and texts inside follow the
    // smaller of its two axes.
    const Vector3 own = transform().localScale();
    size = Vector2::Scale(size, {own.x, own.y});
    // Takes absolute values, so a negative scale on an axis still yields a scale that is not
    // negative for what lies inside.
    const float inner = outer.scale * std::min(std::fabs(own.x), std::fabs(own.y));
    Vector2 corner = pivotAt - Vector2::Scale(size, pivot);
    const Rect rect{corner.x, corner.y, size.x, size.y};
    // Children start from this clip, so a nested mask can only narrow it; without a mask the
    // parent's clip passes through unchanged.
    return {rect, inner, masks_ ? Rect::Overlap(outer.clip, rect) : outer.clip};
}

}  // namespace tarnwick
