/*
 * Moves a value towards a target by one step, answering the target itself once it is within reach,
 * and tells when two values are close enough to count as arrived. A negative step moves away from
 * the target.
 */
#include "platform/math/Stepping.h"

#include <cmath>

namespace tarnwick {

namespace {

constexpr float kReachedSqrDistance = 1e-10f;
// The dot is the cosine of half the turn, so this allows about 0.16 degrees.
constexpr float kReachedDot = 0.999999f;

// Whether a target this far away (squared) is within one step.
bool WithinStep(float sqrDistance, float maxDelta) {
    // Squaring would lose the sign of maxDelta, so it is tested first. Zero distance must count as
    // reached, or the callers would divide by zero.
    return sqrDistance == 0.0f || (maxDelta >= 0.0f && sqrDistance <= maxDelta * maxDelta);
}

}  // namespace

float MoveTowards(float current, float target, float maxDelta) {
    float gap = target - current;
    if (gap == 0.0f || std::abs(gap) <= maxDelta) return target;
    return gap > 0.0f ? current + maxDelta : current - maxDelta;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 gap = target - current;
    float sqrDistance = gap.SqrMagnitude();
    if (WithinStep(sqrDistance, maxDelta)) return target;
    return current + gap / std::sqrt(sqrDistance) * maxDelta;
}

Color MoveTowards(Color current, Color target, float maxDelta) {
    float sqrDistance = current.SqrDistanceTo(target);
    if (WithinStep(sqrDistance, maxDelta)) return target;
    return current + (target - current) / std::sqrt(sqrDistance) * maxDelta;
}

Quaternion RotateTowards(Quaternion current, Quaternion target, float maxDegrees) {
    float angle = Quaternion::Angle(current, target);
    if (angle == 0.0f || (maxDegrees >= 0.0f && angle <= maxDegrees)) return target;
    // For 90 degrees apart and a step of 30, t is 1/3.
    return Quaternion::SlerpUnclamped(current, target, maxDegrees / angle);
}

bool Approximately(Vector3 a, Vector3 b) {
    return (a - b).SqrMagnitude() < kReachedSqrDistance;
}

bool Approximately(Color a, Color b) {
    return a.SqrDistanceTo(b) < kReachedSqrDistance;
}

bool Approximately(Quaternion a, Quaternion b) {
    // abs, because q and -q are the same rotation.
    return std::abs(Quaternion::Dot(a, b)) > kReachedDot;
}

}  // namespace tarnwick
