#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"

namespace tarnwick {

// A ball tap volume around `center` (in the object's local space). It stays round: its world
// radius is `radius` times the largest of the object's world scale factors.
class SphereCollider : public Collider {
public:
    Vector3 center = Vector3::zero;
    float radius = 0.5f;

    template <class V>
    void Fields(V& v) {
        v("center", center);
        v("radius", radius, Range{0.0, 1e9});
    }

    Vector3 worldCenter() const;
    float worldRadius() const;

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity) const override;
    void Corners(std::vector<Vector3>& into) const override;
};

}  // namespace tarnwick
