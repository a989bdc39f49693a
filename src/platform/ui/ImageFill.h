#pragma once

#include <cstdint>

#include "platform/math/Vector2.h"

namespace tarnwick {

// How much of an image shows, and from where: the part a fill of `amount` (0 to 1) covers.
// Horizontal fills from the left (origin 0) or the right (1); vertical from the bottom (0) or
// the top (1); radial 360 sweeps round the centre from the bottom (origin 0), the right (1),
// the top (2) or the left (3), clockwise or not. Scene files write the method's number.
struct ImageFill {
    enum class Method : uint8_t { Horizontal, Vertical, Radial360 };

    Method method = Method::Horizontal;
    int origin = 0;
    bool clockwise = true;
    float amount = 1.0f;

    // Whether the point of the rectangle, as a fraction ((0, 0) bottom left, (1, 1) top right),
    // is in the filled part. A full fill covers everything, an empty one nothing.
    bool Covers(Vector2 fraction) const;

private:
    bool CoversLinear(float along, bool fromFarEnd) const;
    bool CoversRadial(Vector2 fraction) const;
};

}  // namespace tarnwick
