#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Collider;

// Where a ray entered a tap volume: the volume, the world point, the surface's outward normal
// there, and the distance along the ray.
struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

}  // namespace tarnwick
