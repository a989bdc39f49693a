/*
 * Blends colours channel by channel, alpha included, and prints them.
 */
#include "platform/math/Color.h"

#include <algorithm>
#include <ostream>

namespace tarnwick {

Color Color::Lerp(Color from, Color to, float t) {
    // Without the clamp, t = 1.5 would overshoot the target colour.
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * t;
}

std::ostream& operator<<(std::ostream& out, Color c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace tarnwick
