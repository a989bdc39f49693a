#pragma once

#include <array>
#include <iosfwd>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace tarnwick {

// A 4x4 matrix of 32-bit floats, stored column after column as OpenGL reads it: the element in
// row r, column c is m[c * 4 + r]. Points are columns multiplied on the right, so in A * B the
// matrix B acts first, and a transform's translation is the last column.
//
// View space (LookAt, View) follows OpenGL: x right, y up, and the camera looks down -z; the
// world itself is y-up with forward +z.
struct Matrix4x4 {
    std::array<float, 16> m{};

    static const Matrix4x4 zero;
    static const Matrix4x4 identity;

    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr Vector4 GetColumn(int column) const {
        return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2], m[column * 4 + 3]};
    }
    constexpr Vector4 GetRow(int row) const {
        return {m[row], m[4 + row], m[8 + row], m[12 + row]};
    }
    void SetColumn(int column, Vector4 value);
    // Sixteen floats, column after column: what a shader uniform takes.
    const float* data() const { return m.data(); }

    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // Scales first, then rotates, then translates: a transform's local-to-parent matrix.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // The inverse of TRS worked out directly. An axis scaled by zero maps to zero instead of
    // to infinity, so a flattened object does not poison the points taken into it.
    static Matrix4x4 InverseTRS(Vector3 position, Quaternion rotation, Vector3 scale);

    float Determinant() const;
    // All zeros when the matrix has no inverse.
    Matrix4x4 Inverse() const;
    // Only for a rotation followed by a translation (no scale, no projection): the transposed
    // rotation and the translation turned back, without the cost of a general inverse.
    Matrix4x4 InverseRigid() const;
    Matrix4x4 Transposed() const;

    // The point through the whole matrix, divided by the resulting w (projections); left
    // undivided when w is 0.
    Vector3 MultiplyPoint(Vector3 point) const;
    // The point through the upper three rows only: for transforms, which have no projection.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // The direction through the upper-left 3x3: rotated and scaled, not moved.
    Vector3 MultiplyVector(Vector3 direction) const;

    // OpenGL's projection: vertical field of view in degrees, width over height, and the near
    // and far plane distances; depth maps to [-1, 1] between the planes.
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float near, float far);
    // World to view space for an eye at position turned by rotation (forward +z, up +y).
    static Matrix4x4 View(Vector3 position, Quaternion rotation);
    // World to view space for an eye looking at target, its up as near up as it can be.
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::up);

    friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);

// For log lines and test failures: the rows.
std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);

}  // namespace tarnwick
