/*
 * Ties a layout group to the rectangle on its own object: enabling hooks it in, and that
 * rectangle's layout pass then calls Fit before placing itself and Arrange after. Fit may change
 * the group's own size, and Arrange hands the placed size to PlaceChildren. The static helpers
 * turn offsets counted down from the upper-left corner into anchored positions.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

namespace tarnwick {

void LayoutGroup::OnEnable() {
    if (auto* own = gameObject().GetComponent<RectTransform>()) {
        // Hook replaces all three references at once, so the scroller and text already there are
        // passed back in to keep them.
        own->Hook(this, own->scroller_, own->text_);
    }
}

void LayoutGroup::OnDisable() {
    auto* own = gameObject().GetComponent<RectTransform>();
    if (own != nullptr && own->group_.Get() == this) own->Hook(nullptr, own->scroller_, own->text_);
}

std::size_t LayoutGroup::ChildCount() {
    std::size_t count = 0;
    ForEachChild([&](RectTransform&) { ++count; });
    return count;
}

Vector2 LayoutGroup::SizeOf(const RectTransform& child, Vector2 groupSize) {
    return Vector2::Scale(child.anchorMax - child.anchorMin, groupSize) + child.sizeDelta;
}

void LayoutGroup::Place(RectTransform& child, Vector2 offset, Vector2 size) {
    child.anchorMin = child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = size;
    // The offset names a corner but anchoredPosition moves the pivot: offset (10, 20), size (100,
    // 40) and a centred pivot give (60, -40).
    child.anchoredPosition = {offset.x + size.x * child.pivot.x,
                              -(offset.y + size.y * (1.0f - child.pivot.y))};
}

Vector2 LayoutGroup::BlockStart(Vector2 space, Vector2 block) const {
    Vector2 align = AlignmentPoint(childAlignment);
    return {padding.left + (space.x - block.x) * align.x,
            padding.top + (space.y - block.y) * (1.0f - align.y)};
}

Vector2 LayoutGroup::InnerSize(Vector2 size) const {
    return {size.x - padding.horizontal(), size.y - padding.vertical()};
}

void LayoutGroup::Fit(RectTransform& own, Vector2 outerSize) {
    if (!fitContent) return;
    Vector2 size = SizeOf(own, outerSize);
    float length = ContentLength(size);
    // Never smaller than its anchors make it: a short list fills its view.
    if (StacksDown()) {
        // Anchors spanning a 500-unit view already give 500: a length of 800 leaves 300 to add,
        // one of 300 is held at 0.
        own.sizeDelta.y =
            std::max(0.0f, length - (own.anchorMax.y - own.anchorMin.y) * outerSize.y);
    } else {
        own.sizeDelta.x =
            std::max(0.0f, length - (own.anchorMax.x - own.anchorMin.x) * outerSize.x);
    }
}

void LayoutGroup::Arrange(RectTransform& own) {
    PlaceChildren(own.size());
}

}  // namespace tarnwick
