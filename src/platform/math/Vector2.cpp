/*
 * Measures, normalises, blends and prints 2D vectors, with Distance and Normalized both resting on
 * Magnitude.
 */
#include "platform/math/Vector2.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace tarnwick {

namespace {
// Shorter than this a vector has no usable direction.
constexpr float kMinNormalizable = 1e-5f;
}  // namespace

float Vector2::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector2 Vector2::Normalized() const {
    float length = Magnitude();
    // A NaN length fails this test too and so gives zero.
    return length > kMinNormalizable ? *this / length : zero;
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // From 2 to 10 with t 0.25 a component becomes 4.
    return a + (b - a) * t;
}

std::ostream& operator<<(std::ostream& out, Vector2 v) {
    return out << "(" << v.x << ", " << v.y << ")";
}

}  // namespace tarnwick
