#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Button;
class Canvas;
class RectTransform;

// Something of the interface that occupies a rectangle (the RectTransform on its object):
// images, ray-cast blockers, texts. Graphics of active objects that are enabled are listed
// with the runtime (Phase::Graphics): the front end draws them and the event system hit-tests
// them. Only those with raycastTarget set take hits. A button that shows its state on a
// graphic (its targetGraphic) tints it: the front end multiplies the graphic's colours by tint().
class Graphic : public Component {
public:
    static constexpr Phase kPhase = Phase::Graphics;

    bool raycastTarget = true;

    template <class V>
    void Fields(V& v) {
        v("raycastTarget", raycastTarget);
    }

    // The rectangle on this object, or null (a graphic without one is nowhere).
    RectTransform* rectTransform() const;

    // Whether the screen point falls on this graphic: inside its rectangle where it shows (see
    // RectMask), and for an image, on pixels opaque enough.
    virtual bool HitsAt(Vector2 screenPoint) const;

    // The canvas this graphic is drawn on (the nearest at or above its object) and the sort
    // order it is drawn at (the outermost canvas's). Null when it is not shown: no canvas
    // above it, or one of them disabled.
    const Canvas* DrawnOn(int& sortingOrder) const;

    // The colour of the state of the button that shows itself on this graphic; white when none
    // does.
    Color tint() const;

private:
    friend class Button;

    mutable Ref<RectTransform> rect_;
    Ref<Button> tintedBy_;
};

}  // namespace tarnwick
