#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"

namespace tarnwick {

// A box tap volume: `size` along the object's own axes around `center`, both in the object's
// local space, so it turns and scales with the object.
class BoxCollider : public Collider {
public:
    Vector3 center = Vector3::zero;
    Vector3 size = Vector3::one;

    template <class V>
    void Fields(V& v) {
        v("center", center);
        v("size", size);
    }

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity) const override;
    void Corners(std::vector<Vector3>& into) const override;
};

}  // namespace tarnwick
