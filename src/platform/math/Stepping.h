#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace tarnwick {

// The one stepping rule of every timed move and fade: go straight towards the target by at
// most maxDelta (no easing) and land exactly on it once it is that near. A negative step
// moves away from the target.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
Color MoveTowards(Color current, Color target, float maxDelta);
// Turns by at most maxDegrees along the shorter arc, landing exactly on the target.
Quaternion RotateTowards(Quaternion current, Quaternion target, float maxDegrees);

// Arrival tests of those moves: points and colours less than 0.00001 apart, rotations whose
// quaternions have |dot| above 0.999999. Floats arrive by exact comparison.
bool Approximately(Vector3 a, Vector3 b);
bool Approximately(Color a, Color b);
bool Approximately(Quaternion a, Quaternion b);

}  // namespace tarnwick
