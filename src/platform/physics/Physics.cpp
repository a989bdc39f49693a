/*
 * Walks the runtime's collider list with a normalised ray and hands each hit to a visitor, which
 * keeps the nearest for Raycast or gathers them for RaycastAll.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/scene/Runtime.h"

namespace tarnwick {

template <class Visit>
void Physics::ForEachHit(const Ray& ray, float maxDistance, Visit visit) {
    Runtime* runtime = Runtime::Current();
    Vector3 direction = ray.direction.Normalized();
    if (runtime == nullptr || direction == Vector3::zero) return;
    // Colliders expect a unit direction, which makes their distances and maxDistance world units.
    Ray unit{ray.origin, direction};
    RaycastHit hit;
    for (Component* member : runtime->list(Phase::Colliders).members()) {
        if (member == nullptr) continue;
        if (static_cast<const Collider*>(member)->Raycast(unit, hit, maxDistance)) visit(hit);
    }
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    bool found = false;
    ForEachHit(ray, maxDistance, [&](const RaycastHit& candidate) {
        // Strictly nearer, so of two equal distances the first listed stays; when nothing is
        // found, hit is left untouched.
        if (!found || candidate.distance < hit.distance) hit = candidate;
        found = true;
    });
    return found;
}

std::size_t Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance) {
    hits.clear();
    ForEachHit(ray, maxDistance, [&](const RaycastHit& candidate) { hits.push_back(candidate); });
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits.size();
}

}  // namespace tarnwick
