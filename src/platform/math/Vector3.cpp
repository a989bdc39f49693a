/*
 * Holds the 3D vector operations that need a square root, a clamp or a stream, the rest being
 * inline in the header.
 */
#include "platform/math/Vector3.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace tarnwick {

namespace {
// Shorter than this a vector has no usable direction.
constexpr float kMinNormalizable = 1e-5f;
}  // namespace

float Vector3::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector3 Vector3::Normalized() const {
    float length = Magnitude();
    // The test comes before the division, so a zero vector is never divided by its length.
    return length > kMinNormalizable ? *this / length : zero;
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

std::ostream& operator<<(std::ostream& out, Vector3 v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace tarnwick
