#pragma once

#include "platform/math/Vector3.h"

namespace tarnwick {

// The circle two chests travel on when they trade places: both stand on their parent's z axis
// (x = 0), one at the top of the circle (centre + radius) and one at its bottom (centre -
// radius). Turned by an angle a, the upper chest stands at (r sin(-a), y, c + r cos(a)) and the
// lower one opposite it, so at 180 degrees they have swapped, passing on either side of x = 0.
//
// The centre is found from where the chests stand relative to the middle of the row (z = 0),
// which holds for the row of three at -d, 0 and +d: two chests on one side circle around their
// own midpoint, two on opposite sides around 0.
struct SwapCircle {
    float centre = 0.0f;
    float radius = 0.0f;
    // Whether the first chest of the swap starts at the top of the circle.
    bool firstIsUpper = true;

    static SwapCircle For(float firstZ, float secondZ);

    // Where the upper and the lower chest stand after turning that many degrees; each keeps its
    // own height.
    Vector3 Upper(float height, int degrees) const;
    Vector3 Lower(float height, int degrees) const;
};

}  // namespace tarnwick
