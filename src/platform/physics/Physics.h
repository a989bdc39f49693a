#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

namespace tarnwick {

// Ray casts against the tap volumes of the current runtime's scene: the enabled colliders of
// active objects, as listed with the runtime. Without a current runtime nothing is hit.
// A cast walks that list and allocates nothing.
class Physics {
public:
    static constexpr float kInfinity = Collider::kInfinity;

    // The nearest volume the ray enters within maxDistance. The direction need not be unit
    // length; a zero direction hits nothing.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity);

    // Every volume the ray enters within maxDistance, nearest first, written over `hits`
    // (its storage is reused). Answers how many.
    static std::size_t RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits,
                                  float maxDistance = kInfinity);

private:
    template <class Visit>
    static void ForEachHit(const Ray& ray, float maxDistance, Visit visit);
};

}  // namespace tarnwick
