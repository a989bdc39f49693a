/*
 * Moves an arrow graphic above a target widget late in each frame and decides whether it is drawn.
 * LateUpdate derives the position from the target's screen rectangle, and Show touches the graphic
 * only when the state changes.
 */
#include "presentation/PointingArrow.h"

#include "platform/math/Rect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tarnwick {

void PointingArrow::OnEnable() {
    // Set to true first so that Show(false) gets past its early return and really disables the
    // graphic, whatever state it was left in.
    pointing_ = true;
    Show(false);
}

void PointingArrow::LateUpdate() {
    RectTransform* own = gameObject().GetComponent<RectTransform>();
    const RectTransform* at = target.Get();
    if (own == nullptr || at == nullptr || !TargetShown(*at)) {
        Show(false);
        return;
    }
    const RectTransform* parent = own->parentRect();
    const Rect outer = parent != nullptr ? parent->screenRect() : Rect{};
    const float scale = parent != nullptr ? parent->scale() : own->scale();
    // The scale is the divisor below, so zero or less hides the arrow instead.
    if (scale <= 0.0f) {
        Show(false);
        return;
    }
    const Rect aim = at->screenRect();
    // From screen units to the parent's own: a target at x 300, 100 wide, under a parent at x 50
    // with scale 2, gives (350 - 50) / 2 = 150, plus offset.x.
    const Vector2 wanted =
        Vector2{aim.center().x - outer.x, aim.y + aim.height - outer.y} / scale + offset;
    // Placed again only in the next layout: it shows once it stands where it points from.
    const bool standing = own->anchoredPosition == wanted;
    own->anchorMin = own->anchorMax = Vector2::zero;
    own->pivot = {0.5f, 0.0f};
    own->anchoredPosition = wanted;
    Show(standing);
}

bool PointingArrow::TargetShown(const RectTransform& at) const {
    if (!at.gameObject().activeInHierarchy()) return false;
    const Graphic* graphic = at.gameObject().GetComponent<Graphic>();
    int sortingOrder = 0;
    if (graphic == nullptr || !graphic->isActiveAndEnabled() ||
        graphic->DrawnOn(sortingOrder) == nullptr) {
        return false;
    }
    const Vector2 screen = runtime().input().screenSize;
    const Rect aim = at.screenRect();
    return aim.width > 0.0f && aim.height > 0.0f && aim.x >= 0.0f && aim.y >= 0.0f &&
           aim.x + aim.width <= screen.x && aim.y + aim.height <= screen.y;
}

void PointingArrow::Show(bool shown) {
    if (shown == pointing_) return;
    pointing_ = shown;
    if (Graphic* graphic = gameObject().GetComponent<Graphic>()) graphic->SetEnabled(shown);
}

}  // namespace tarnwick
