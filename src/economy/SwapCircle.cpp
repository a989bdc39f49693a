/*
 * Turns two chests' z values into a swap circle, then gives the point at either end of its
 * diameter for a turn in degrees; firstIsUpper tells which point is the first chest's.
 */
#include "economy/SwapCircle.h"

#include <cmath>
#include <numbers>

namespace tarnwick {

namespace {

float Radians(int degrees) {
    return static_cast<float>(degrees) * (std::numbers::pi_v<float> / 180.0f);
}

}  // namespace

SwapCircle SwapCircle::For(float firstZ, float secondZ) {
    // When one chest stands at 0, the centre lies one radius from 0: -2 and 0 give radius 1 and
    // centre -1.
    const float r = std::abs(firstZ - secondZ) / 2.0f;
    // The rows are tried in order; the first that fits is taken.
    if (firstZ <= 0.0f && secondZ <= 0.0f) return {-r, r, firstZ == 0.0f};
    if (firstZ >= 0.0f && secondZ >= 0.0f) return {r, r, firstZ != 0.0f};
    if (firstZ >= 0.0f && secondZ <= 0.0f) return {0.0f, r, true};
    return {0.0f, r, false};
}

Vector3 SwapCircle::Upper(float height, int degrees) const {
    const float a = Radians(degrees);
    return {radius * std::sin(-a), height, centre + radius * std::cos(a)};
}

Vector3 SwapCircle::Lower(float height, int degrees) const {
    const float a = Radians(degrees);
    return {radius * std::sin(a), height, centre - radius * std::cos(a)};
}

}  // namespace tarnwick
