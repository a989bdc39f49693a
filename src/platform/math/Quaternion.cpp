/*
 * Builds rotations from angles, axes or directions, reads them back as angles, and measures and
 * blends them. Euler is composed of AngleAxis turns and eulerAngles undoes it through the rotation
 * matrix, while LookRotation hands an orthonormal basis to FromBasis. Since q and -q are the same
 * rotation, Angle and SlerpUnclamped have to allow for either sign.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

namespace tarnwick {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;
// Above this |dot| two rotations are too close for a stable slerp; blend linearly.
constexpr float kSlerpLinearDot = 0.9995f;

// Rows and columns of the rotation matrix of a unit quaternion, in double precision.
struct Basis {
    double m[3][3];
};

Basis ToBasis(Quaternion q) {
    double x = q.x, y = q.y, z = q.z, w = q.w;
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
             {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
             {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}}};
}

// The rotation whose matrix has columns right, up and forward (an orthonormal basis).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // The trace is 4 * w * w - 1, so s below is 4w. When w is small the other branches solve for
    // the largest of x, y and z instead, which keeps the divisor away from zero: a half turn about
    // y has trace -1 and gives s = 4, y = 1.
    float trace = r.x + u.y + f.z;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    }
    if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        return {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    }
    if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        return {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    }
    float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    return {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
}

float WrapAngle(float degrees) {
    // fmod keeps the sign: 725 becomes 5, but -30 stays -30 and needs the extra turn to reach 330.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative angle rounds up to 360 when wrapped.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, Vector3::up) * AngleAxis(xDegrees, Vector3::right) *
           AngleAxis(zDegrees, Vector3::forward);
}

Vector3 Quaternion::eulerAngles() const {
    Basis b = ToBasis(Normalized());
    // Rounding can push the sine just past 1, where asin would give NaN.
    double sinX = std::clamp(-b.m[1][2], -1.0, 1.0);
    double x = std::asin(sinX);
    double y, z;
    // asin keeps x within 90 degrees either way, so cos x is positive and cancels inside both
    // atan2 calls; near the poles it vanishes and would leave them only noise. A pitch of 100
    // comes back as x 80, y 180, z 180.
    if (std::abs(sinX) < 0.9999999) {
        y = std::atan2(b.m[0][2], b.m[2][2]);
        z = std::atan2(b.m[1][0], b.m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        y = std::atan2(-b.m[2][0], b.m[0][0]);
        z = 0.0;
    }
    return WrapAngles({static_cast<float>(x * kRadToDeg), static_cast<float>(y * kRadToDeg),
                       static_cast<float>(z * kRadToDeg)});
}

Vector3 Quaternion::WrapAngles(Vector3 degrees) {
    return {WrapAngle(degrees.x), WrapAngle(degrees.y), WrapAngle(degrees.z)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n == Vector3::zero) return identity;
    double half = degrees * kDegToRad * 0.5;
    float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::zero) return identity;
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // With up along f, or zero, another axis has to stand in. It is chosen not to lie near f, and
    // taking off its part along f makes it perpendicular.
    if (r == Vector3::zero) {
        Vector3 axis = std::abs(f.x) < 0.9f ? Vector3::right : Vector3::forward;
        r = (axis - f * Vector3::Dot(f, axis)).Normalized();
    }
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f).Normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    // Dividing by the squared length gives the true inverse of a non-unit quaternion too.
    float norm = Dot(q, q);
    if (norm <= 0.0f) return identity;
    return {-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    Quaternion d = Inverse(a) * b;
    double axisLength = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    // Taking abs of w keeps the answer within 0 to 180 degrees. atan2 stays accurate for tiny
    // turns, where acos of a value near 1 does not.
    return static_cast<float>(2.0 * std::atan2(axisLength, std::abs(double(d.w))) * kRadToDeg);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = Dot(a, b);
    // Negating b keeps its rotation but puts it on the shorter arc.
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa, wb;
    if (dot > kSlerpLinearDot) {
        wa = 1.0f - t;
        wb = t;
    } else {
        // Here dot is at most 0.9995, so theta is at least about 1.8 degrees and sinTheta stays
        // clear of zero. Theta is half the turn: for 90 degrees at t = 0.5 both weights are 0.541.
        double theta = std::acos(std::min(dot, 1.0f));
        double sinTheta = std::sin(theta);
        wa = static_cast<float>(std::sin((1.0 - t) * theta) / sinTheta);
        wb = static_cast<float>(std::sin(t * theta) / sinTheta);
    }
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                      a.w * wa + b.w * wb}
        .Normalized();
}

Quaternion Quaternion::Normalized() const {
    float length = std::sqrt(Dot(*this, *this));
    if (length <= 0.0f) return identity;
    return {x / length, y / length, z / length, w / length};
}

std::ostream& operator<<(std::ostream& out, Quaternion q) {
    return out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace tarnwick
