#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace tarnwick {

// The root of an interface. Its graphics are drawn, and take hits, while it is enabled; a
// canvas with a higher sort order is drawn over (and hit before) one with a lower. Widgets are
// laid out in the 1080 × 1920 portrait reference resolution and scaled to the screen with the
// width matched, so a screen of another shape shows more or less height. A canvas nested in
// another can be switched off on its own; it draws within its outermost canvas's sort order.
// Its object's rectangle, when it has no rectangle above it, covers the whole screen.
class Canvas : public Component {
public:
    static constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};

    int sortingOrder = 0;

    template <class V>
    void Fields(V& v) {
        v("sortingOrder", sortingOrder);
    }

    // Screen pixels per reference unit on a screen of this size.
    static float ScaleFor(Vector2 screenSize) { return screenSize.x / kReferenceResolution.x; }
    // The screen in reference units: 1080 wide, as tall as the screen's shape makes it.
    static Vector2 ReferenceSizeFor(Vector2 screenSize);

    // For the screen of this frame.
    float scaleFactor() const;
};

}  // namespace tarnwick
