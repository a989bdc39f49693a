#pragma once

#include <limits>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

namespace tarnwick {

// A tap volume: a shape that follows its object's world pose and scale and that ray casts can
// hit. Enabled colliders of active objects are listed with the runtime (Phase::Colliders),
// which is what Physics casts against; a disabled one is never hit.
class Collider : public Component {
public:
    static constexpr Phase kPhase = Phase::Colliders;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Where the ray (unit direction) enters this volume, no further than maxDistance. A ray that
    // starts inside the volume does not hit it.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity) const = 0;
    // The corners of the box that holds the volume, in the world (for checks of what a player
    // can reach on the screen).
    virtual void Corners(std::vector<Vector3>& into) const = 0;
};

}  // namespace tarnwick
