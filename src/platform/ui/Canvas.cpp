/*
 * Scales by width alone: a 540 × 1200 screen has scale 0.5 and measures 1080 × 2400 units.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/Runtime.h"

namespace tarnwick {

Vector2 Canvas::ReferenceSizeFor(Vector2 screenSize) {
    float scale = ScaleFor(screenSize);
    // A screen without width would divide by zero.
    if (scale <= 0.0f) return Vector2::zero;
    return screenSize / scale;
}

float Canvas::scaleFactor() const {
    return ScaleFor(runtime().input().screenSize);
}

}  // namespace tarnwick
