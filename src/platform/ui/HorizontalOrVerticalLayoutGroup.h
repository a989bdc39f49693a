#pragma once

#include "platform/ui/LayoutGroup.h"

namespace tarnwick {

// A row (left to right) or a column (top to bottom) of children, `spacing` apart. Each child
// keeps its own size unless the group expands it: along the row or column every child gets an
// equal share of the space, across it the whole of it. A child smaller than the space across is
// aligned within it by childAlignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    template <class V>
    void Fields(V& v) {
        LayoutGroup::Fields(v);
        v("spacing", spacing);
        v("childForceExpandWidth", childForceExpandWidth);
        v("childForceExpandHeight", childForceExpandHeight);
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool down) : down_(down) {}

    float ContentLength(Vector2 size) override;
    bool StacksDown() const override { return down_; }
    void PlaceChildren(Vector2 size) override;

private:
    int along() const { return down_ ? kDown : kAcross; }
    int across() const { return down_ ? kAcross : kDown; }
    // The child's size as the group gives it: `share` along, `inner` across where it expands.
    Vector2 ChildSize(const RectTransform& child, Vector2 size, Vector2 inner, float share) const;

    bool down_;
};

}  // namespace tarnwick
