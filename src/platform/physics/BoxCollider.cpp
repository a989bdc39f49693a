#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace tarnwick {

namespace {

float& Axis(Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Where a ray enters the box between `low` and `high` (the slab method), as a parameter
// along the ray, with the axis and side of the face it comes through.
struct Entry {
    float t = 0.0f;
    int axis = -1;
    float side = 0.0f;
};

bool EnterBox(Vector3 origin, Vector3 direction, Vector3 low, Vector3 high, Entry& entry) {
    float nearest = -Collider::kInfinity;
    float farthest = Collider::kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        float o = Axis(origin, axis), d = Axis(direction, axis);
        float lo = Axis(low, axis), hi = Axis(high, axis);
        if (std::abs(d) < 1e-12f) {
            if (o < lo || o > hi) return false;
            continue;
        }
        float t1 = (lo - o) / d, t2 = (hi - o) / d;
        float side = -1.0f;  // entering through the low face
        if (t1 > t2) {
            std::swap(t1, t2);
            side = 1.0f;
        }
        if (t1 > nearest) {
            nearest = t1;
            entry = {t1, axis, side};
        }
        farthest = std::min(farthest, t2);
        if (nearest > farthest) return false;
    }
    return entry.axis >= 0;
}

}  // namespace

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // In the box's own space the ray's parameter still measures world distance, since the
    // mapping is affine: the local direction is the image of one world unit.
    const Transform& pose = transform();
    Vector3 localOrigin = pose.InverseTransformPoint(ray.origin);
    Vector3 localDirection = pose.InverseTransformPoint(ray.origin + ray.direction) - localOrigin;
    Vector3 half{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f, std::abs(size.z) * 0.5f};
    Entry entry;
    if (!EnterBox(localOrigin, localDirection, center - half, center + half, entry)) return false;
    if (entry.t < 0.0f || entry.t > maxDistance) return false;
    Vector3 localNormal = Vector3::zero;
    Axis(localNormal, entry.axis) = entry.side;
    hit.collider = Ref<Collider>(const_cast<BoxCollider*>(this));
    hit.distance = entry.t;
    hit.point = ray.GetPoint(entry.t);
    hit.normal = pose.TransformDirection(localNormal);
    return true;
}

void BoxCollider::Corners(std::vector<Vector3>& into) const {
    into.clear();
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                           corner & 4 ? 0.5f : -0.5f};
        into.push_back(transform().TransformPoint(center + Vector3::Scale(size, sign)));
    }
}

}  // namespace tarnwick
