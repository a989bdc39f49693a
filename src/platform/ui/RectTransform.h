#pragma once

#include <cstdint>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class LayoutGroup;
class ScrollRect;
class Text;
class Transform;

// A widget's rectangle, beside its object's Transform. The anchors are fractions of the parent
// rectangle (the rectangle on the parent object; the screen for a rectangle with none above
// it); the pivot is the fraction of this rectangle that anchoredPosition places, measured from
// the point the pivot picks between the anchors. Sizes and positions are in reference units
// (see Canvas): sizeDelta is how much bigger than the span between the anchors the rectangle
// is. With both anchors at one point, sizeDelta is the size. The object's own scale (its
// Transform's) then grows or shrinks the rectangle about its pivot, and what is inside it with
// it.
//
// The screen rectangle is worked out in the frame's layout phase, parents before children,
// and read by the hit test in the next frame: what takes a touch is what the player saw. In the
// same pass, and in this order, a layout group on the object sizes the rectangle to its
// children (when it fits its content), the scroll view whose content it is keeps it within
// bounds, the rectangle is placed, the layout group places the children's rectangles (which are
// placed next), and a text on the object lays its lines out.
class RectTransform : public Component {
public:
    static constexpr Phase kPhase = Phase::Layout;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition = Vector2::zero;
    Vector2 sizeDelta{100.0f, 100.0f};

    template <class V>
    void Fields(V& v) {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
    }

    // In screen pixels from the bottom-left corner, as the last layout placed it. Before its
    // first layout (just built, or just shown again) it is worked out when asked.
    Rect screenRect() const;
    // Screen pixels per reference unit.
    float scale() const;
    // The rectangle's size in reference units.
    Vector2 size() const;
    bool Contains(Vector2 screenPoint) const { return screenRect().Contains(screenPoint); }
    // The part of the screen in which the graphics on this rectangle show: a RectMask at or
    // above it narrows it to that mask's rectangle (to where masks above each other meet);
    // without one, everywhere.
    Rect clipRect() const { return Current().clip; }
    // Whether the point is on the rectangle where it shows.
    bool ShowsAt(Vector2 screenPoint) const {
        const Placement placement = Current();
        return placement.rect.Contains(screenPoint) && placement.clip.Contains(screenPoint);
    }
    // Where a screen point falls in the rectangle: (0, 0) bottom left, (1, 1) top right.
    Vector2 NormalizedPoint(Vector2 screenPoint) const;

    // The rectangle on the parent object, or null.
    RectTransform* parentRect() const;

protected:
    void OnEnable() override;
    void StepPhase() override;

private:
    friend class LayoutGroup;
    friend class RectMask;
    friend class ScrollRect;
    friend class Text;

    static constexpr float kFar = 1e9f;
    static constexpr Rect kEverywhere{-kFar, -kFar, 2.0f * kFar, 2.0f * kFar};

    struct Placement {
        Rect rect;
        float scale = 0.0f;
        Rect clip = kEverywhere;
    };

    static constexpr int64_t kNotLaidOut = -1;

    Placement Current() const;
    // Worked out now, within the parent's current placement.
    Placement Compute() const;
    // Within the parent's placement, or the screen's for a rectangle with none above it.
    Placement PlaceIn(const Placement* parent) const;
    void LayOut(int64_t pass);
    // The size of the rectangle it is placed in, in reference units.
    Vector2 OuterSize(const Placement* outer) const;
    // A RectMask on the object, while it is enabled.
    void SetMasking(bool masks) { masks_ = masks; }
    // What takes part in laying this rectangle out registers itself here while enabled.
    void Hook(Ref<LayoutGroup> group, Ref<ScrollRect> scroller, Ref<Text> text);
    // The hooks' work before and after the rectangle is placed in a pass.
    void BeforePlacing(const Placement* outer, int64_t pass);
    void AfterPlacing();

    Placement placed_;
    int64_t pass_ = kNotLaidOut;
    // Most rectangles have no hooks: a flag beside the placement spares reading them.
    bool hooked_ = false;
    bool masks_ = false;
    mutable Ref<Transform> parentSeen_;
    mutable Ref<RectTransform> parentRect_;
    Ref<LayoutGroup> group_;
    Ref<ScrollRect> scroller_;
    Ref<Text> text_;
};

}  // namespace tarnwick
