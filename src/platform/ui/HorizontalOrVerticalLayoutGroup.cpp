/*
 * Lays children out along one axis and aligns them across the other. The code is written once for
 * rows and columns: Axis picks x or y, and along() and across() say which is which. Placing takes
 * two passes, the first to total the lengths so the block can be aligned, the second to position
 * each child.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace tarnwick {

namespace {

float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// Measures with the children's own sizes even when the group expands them, since an expanded share
// depends on the very length being sought.
float HorizontalOrVerticalLayoutGroup::ContentLength(Vector2 size) {
    float length = 0.0f;
    std::size_t count = 0;
    ForEachChild([&](RectTransform& child) {
        length += Axis(SizeOf(child, size), along());
        ++count;
    });
    if (count > 1) length += spacing * static_cast<float>(count - 1);
    return length + (down_ ? padding.vertical() : padding.horizontal());
}

Vector2 HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child, Vector2 size,
                                                   Vector2 inner, float share) const {
    Vector2 sized = SizeOf(child, size);
    if (childForceExpandWidth) sized.x = down_ ? inner.x : share;
    if (childForceExpandHeight) sized.y = down_ ? share : inner.y;
    return sized;
}

void HorizontalOrVerticalLayoutGroup::PlaceChildren(Vector2 size) {
    const std::size_t count = ChildCount();
    if (count == 0) return;
    const Vector2 inner = InnerSize(size);
    const float gaps = spacing * static_cast<float>(count - 1);
    // An inner length of 300 with three children and gaps of 15 leaves (300 - 30) / 3 = 90 for
    // each.
    const float share = (Axis(inner, along()) - gaps) / static_cast<float>(count);
    float total = gaps;
    ForEachChild([&](RectTransform& child) {
        total += Axis(ChildSize(child, size, inner, share), along());
    });
    // The block fills the inner space across, so BlockStart returns just the padding there and
    // each child is aligned separately below.
    Vector2 block = inner;
    Axis(block, along()) = total;
    const Vector2 start = BlockStart(inner, block);
    const Vector2 align = AlignmentPoint(childAlignment);
    // Alignment counts y upwards while offsets run down from the top, hence the flip for a row.
    const float acrossFraction = down_ ? align.x : 1.0f - align.y;
    float at = Axis(start, along());
    ForEachChild([&](RectTransform& child) {
        Vector2 sized = ChildSize(child, size, inner, share);
        Vector2 offset;
        Axis(offset, along()) = at;
        Axis(offset, across()) = Axis(start, across()) +
                                 (Axis(inner, across()) - Axis(sized, across())) * acrossFraction;
        Place(child, offset, sized);
        at += Axis(sized, along()) + spacing;
    });
}

}  // namespace tarnwick
