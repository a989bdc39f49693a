#pragma once

#include <iosfwd>

#include "platform/math/Vector3.h"

namespace tarnwick {

// A rotation as a unit quaternion. Angles are in degrees; a rotation built from Euler
// angles turns about Z first, then X, then Y (q = qY * qX * qZ).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles that rebuild this rotation, each in [0, 360).
    Vector3 eulerAngles() const;
    // Wraps each angle into [0, 360).
    static Vector3 WrapAngles(Vector3 degrees);

    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Forward axis along `forward`, up axis as near `up` as it can be. A zero forward gives
    // identity; a forward along `up` picks a pitch-only rotation.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);

    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees of the turn that takes a to b.
    static float Angle(Quaternion a, Quaternion b);
    // Along the shorter arc; t is clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);

    Quaternion Normalized() const;

    // Exact; whether a turning object has arrived is Approximately (Stepping.h).
    friend constexpr bool operator==(Quaternion, Quaternion) = default;
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// a * b turns by b first, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates the vector.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 axis{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(axis, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(axis, t);
}

// For log lines and test failures.
std::ostream& operator<<(std::ostream& out, Quaternion q);

}  // namespace tarnwick
