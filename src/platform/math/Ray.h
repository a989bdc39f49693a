#pragma once

#include "platform/math/Vector3.h"

namespace tarnwick {

// A half-line from an origin along a unit direction: taps are cast from the camera this way.
struct Ray {
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace tarnwick
