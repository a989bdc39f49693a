/*
 * Derives a world centre and radius from the object's transform on each call, and answers ray
 * casts and corner queries from those two alone.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"

namespace tarnwick {

Vector3 SphereCollider::worldCenter() const {
    return transform().TransformPoint(center);
}

float SphereCollider::worldRadius() const {
    Vector3 scale = transform().lossyScale();
    // Absolute values keep the radius from turning negative under a mirrored scale.
    return radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    Vector3 centre = worldCenter();
    float r = worldRadius();
    Vector3 offset = ray.origin - centre;
    float along = Vector3::Dot(offset, ray.direction);
    float outside = offset.SqrMagnitude() - r * r;
    if (outside <= 0.0f) return false;  // starts inside
    // Solves t * t + 2 * along * t + outside = 0, which holds only for a unit direction. From 5
    // units away, aimed at the centre of a ball of radius 1: along = -5, outside = 24,
    // discriminant 1, so t = 4.
    float discriminant = along * along - outside;
    if (discriminant < 0.0f) return false;
    float t = -along - std::sqrt(discriminant);
    // A negative t means the ball lies behind the origin.
    if (t < 0.0f || t > maxDistance) return false;
    hit.collider = Ref<Collider>(const_cast<SphereCollider*>(this));
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - centre).Normalized();
    return true;
}

void SphereCollider::Corners(std::vector<Vector3>& into) const {
    into.clear();
    const Vector3 centre = worldCenter();
    const float r = worldRadius();
    for (int corner = 0; corner < 8; ++corner) {
        into.push_back(centre +
                       Vector3{corner & 1 ? r : -r, corner & 2 ? r : -r, corner & 4 ? r : -r});
    }
}

}  // namespace tarnwick
