#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class RectTransform;

// An arrow over a widget, pointing down at it. It shows only while the widget is on the
// screen where the player sees it (its object active, drawn on enabled canvases, its rectangle
// inside the screen) and has stood still for a frame, so it never points at empty space or at
// a screen still growing in. Its tip (the middle of its bottom edge) stands `offset` reference
// units from the middle of the widget's top edge. The graphic on its object is what it shows
// and hides.
class PointingArrow : public Component {
public:
    Ref<RectTransform> target;
    Vector2 offset{0.0f, 10.0f};

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("offset", offset);
    }

    // Whether the arrow is showing.
    bool pointing() const { return pointing_; }

protected:
    void OnEnable() override;
    // After the layout, which placed the target in this frame.
    void LateUpdate() override;

private:
    // The target as the player sees it now, or false.
    bool TargetShown(const RectTransform& at) const;
    void Show(bool shown);

    bool pointing_ = false;
};

}  // namespace tarnwick
