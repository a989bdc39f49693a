#pragma once

#include <cstdint>

namespace tarnwick {

class AnimationCurve;
class Transform;

// What a track of a clip or a timeline animates on its object.
enum class AnimatedProperty : uint8_t {
    LocalPosition,
    LocalRotation,
    LocalScale,
    // The object's own active flag; the keys step, they do not blend.
    Active,
    // A named float of the first renderer's own material instance (clips only).
    MaterialFloat,
};

// Writes the curve's value at the time to the object's pose or active flag, and only when it
// differs from what the object has, so that a held pose costs no cached matrix or hook. A
// material float is not a pose: it is left alone here.
void ApplyPose(AnimatedProperty property, const AnimationCurve& curve, float time,
               Transform& target);

}  // namespace tarnwick
