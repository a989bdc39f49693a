#pragma once

#include <cstddef>

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Padding.h"
#include "platform/ui/RectTransform.h"

namespace tarnwick {

// Places the rectangles of its object's active children (those with an enabled rectangle), in
// their order, within its own rectangle less the padding, in every layout pass: the children's
// anchors go to the group's upper-left corner and their position and size are the group's to
// set. The block of children is aligned by childAlignment where it is smaller than the space.
// With fitContent the group's own rectangle is first resized along the way it stacks (a
// vertical list and a grid: height; a horizontal list: width) to hold the children at their
// sizes, as a scrolling list's content must be, but never below the size its anchors give it:
// content stretched over its view fills it while it is short, its children aligned in it.
class LayoutGroup : public Component {
public:
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;
    bool fitContent = false;

    template <class V>
    void Fields(V& v) {
        v("padding", padding);
        v("childAlignment", childAlignment, Range{0.0, 8.0});
        v("fitContent", fitContent);
    }

protected:
    // Child rectangles are placed from the group's upper-left corner: x to the right, y down.
    static constexpr int kAcross = 0;
    static constexpr int kDown = 1;

    void OnEnable() override;
    void OnDisable() override;

    // The length the children need along the way the group stacks, padding included, inside
    // a group of this size (reference units); and whether that way is down.
    virtual float ContentLength(Vector2 size) = 0;
    virtual bool StacksDown() const = 0;
    // Places every child within a group of this size.
    virtual void PlaceChildren(Vector2 size) = 0;

    // The children it places, in order.
    template <class Visit>
    void ForEachChild(Visit visit);
    std::size_t ChildCount();
    // A child's size as it stands, inside a group of this size.
    static Vector2 SizeOf(const RectTransform& child, Vector2 groupSize);
    // Puts the child's upper-left corner at `offset` from the group's upper-left corner (x right,
    // y down) with the given size.
    static void Place(RectTransform& child, Vector2 offset, Vector2 size);
    // Where a block of this size starts inside the padded space (from its upper-left corner),
    // by childAlignment.
    Vector2 BlockStart(Vector2 space, Vector2 block) const;
    Vector2 InnerSize(Vector2 size) const;

private:
    friend class RectTransform;

    void Fit(RectTransform& own, Vector2 outerSize);
    void Arrange(RectTransform& own);
};

template <class Visit>
void LayoutGroup::ForEachChild(Visit visit) {
    for (Transform* child : transform().children()) {
        RectTransform* rect = child->gameObject().GetComponent<RectTransform>();
        if (rect != nullptr && rect->isActiveAndEnabled()) visit(*rect);
    }
}

}  // namespace tarnwick
