/*
 * Builds, inverts and applies the transforms that take points between spaces. Translate, Rotate,
 * Scale and View go through TRS, and LookAt through View. The inverses differ in what they need:
 * InverseTRS the separate parts, InverseRigid a matrix without scale, Inverse any invertible
 * matrix, by way of Minors. A new matrix starts as all zeros, so the builders write only the other
 * entries.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <numbers>
#include <ostream>

namespace tarnwick {

namespace {

float InverseOrZero(float value) {
    return value == 0.0f ? 0.0f : 1.0f / value;
}

// The rotation matrix of a unit quaternion: element (row, column).
struct Rotation3 {
    float r[3][3];

    // Holds only for a unit quaternion, since the diagonal relies on the squares of x, y, z and w
    // adding up to 1. A quarter turn about y (y = w = 0.7071) gives r[0][2] = 1 and r[2][0] = -1,
    // so +z turns to +x.
    explicit Rotation3(Quaternion q) {
        float x = q.x, y = q.y, z = q.z, w = q.w;
        r[0][0] = 1 - 2 * (y * y + z * z);
        r[0][1] = 2 * (x * y - z * w);
        r[0][2] = 2 * (x * z + y * w);
        r[1][0] = 2 * (x * y + z * w);
        r[1][1] = 1 - 2 * (x * x + z * z);
        r[1][2] = 2 * (y * z - x * w);
        r[2][0] = 2 * (x * z - y * w);
        r[2][1] = 2 * (y * z + x * w);
        r[2][2] = 1 - 2 * (x * x + y * y);
    }
};

// The 2x2 determinants of the upper two rows (s) and the lower two rows (c), from which both
// the determinant and the inverse follow.
struct Minors {
    float s[6];
    float c[6];

    // Indices 0 to 5 are the column pairs 01, 02, 03, 12, 13 and 23, in s and c alike; Determinant
    // and Inverse both count on this order.
    explicit Minors(const Matrix4x4& a) {
        s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
        s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
        s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
        s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
        s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
        s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
        c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
        c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
        c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
        c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
        c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
        c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    }

    float Determinant() const {
        // Laplace expansion: each s[i] meets c[5 - i], the minor of the two columns it leaves out.
        return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};

}  // namespace

void Matrix4x4::SetColumn(int column, Vector4 value) {
    float* c = &m[column * 4];
    c[0] = value.x;
    c[1] = value.y;
    c[2] = value.z;
    c[3] = value.w;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    return TRS(offset, Quaternion::identity, Vector3::one);
}

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) {
    return TRS(Vector3::zero, rotation, Vector3::one);
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    return TRS(Vector3::zero, Quaternion::identity, scale);
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Rotation3 rot(rotation);
    const float s[3] = {scale.x, scale.y, scale.z};
    Matrix4x4 result;
    // Scaling whole columns of the rotation makes the scale act before the turn; scaling rows
    // would make it act after.
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row)
            result(row, column) = rot.r[row][column] * s[column];
    }
    result.SetColumn(3, {position, 1.0f});
    return result;
}

Matrix4x4 Matrix4x4::InverseTRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // (T R S)^-1 = S^-1 R^T T^-1: row i is column i of the rotation over scale i.
    Rotation3 rot(rotation);
    const float inverseScale[3] = {InverseOrZero(scale.x), InverseOrZero(scale.y),
                                   InverseOrZero(scale.z)};
    const float t[3] = {position.x, position.y, position.z};
    Matrix4x4 result;
    for (int row = 0; row < 3; ++row) {
        float moved = 0.0f;
        for (int column = 0; column < 3; ++column) {
            // The translation is the new 3x3 part times -position, summed from the row just
            // filled. With scale 2, no turn and position 5 on x, row 0 is 0.5, 0, 0, -2.5, so 7
            // goes back to 1.
            result(row, column) = rot.r[column][row] * inverseScale[row];
            moved += result(row, column) * t[column];
        }
        result(row, 3) = -moved;
    }
    result(3, 3) = 1.0f;
    return result;
}

float Matrix4x4::Determinant() const {
    return Minors(*this).Determinant();
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Minors minors(*this);
    const float det = minors.Determinant();
    // Only an exact zero or a non-finite determinant counts as having no inverse; a very small one
    // is still divided by.
    if (det == 0.0f || !std::isfinite(det)) return zero;
    const float* s = minors.s;
    const float* c = minors.c;
    const Matrix4x4& a = *this;
    Matrix4x4 b;
    // b starts as the adjugate: each entry is a signed 3x3 cofactor of a, expanded over the
    // ready-made 2x2 minors. Columns 0 and 1 use c, columns 2 and 3 use s; dividing by the
    // determinant comes last.
    b(0, 0) = a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3];
    b(0, 1) = -a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3];
    b(0, 2) = a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3];
    b(0, 3) = -a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3];
    b(1, 0) = -a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1];
    b(1, 1) = a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1];
    b(1, 2) = -a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1];
    b(1, 3) = a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1];
    b(2, 0) = a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0];
    b(2, 1) = -a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0];
    b(2, 2) = a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0];
    b(2, 3) = -a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0];
    b(3, 0) = -a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0];
    b(3, 1) = a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0];
    b(3, 2) = -a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0];
    b(3, 3) = a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0];
    const float scale = 1.0f / det;
    for (float& value : b.m)
        value *= scale;
    return b;
}

Matrix4x4 Matrix4x4::InverseRigid() const {
    Matrix4x4 result;
    for (int row = 0; row < 3; ++row) {
        float moved = 0.0f;
        for (int column = 0; column < 3; ++column) {
            // The transpose undoes a rotation only: a scale of 2 would come out as 2 again, not as
            // 0.5.
            result(row, column) = (*this)(column, row);
            moved += result(row, column) * (*this)(column, 3);
        }
        result(row, 3) = -moved;
    }
    result(3, 3) = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Transposed() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            result(column, row) = (*this)(row, column);
    }
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    Vector4 v = *this * Vector4(point, 1.0f);
    return v.w == 0.0f ? v.xyz() : v.xyz() / v.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    // The bottom row is not read, so a projection would lose its divide here.
    return MultiplyVector(point) + GetColumn(3).xyz();
}

Vector3 Matrix4x4::MultiplyVector(Vector3 direction) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * direction.x + a(0, 1) * direction.y + a(0, 2) * direction.z,
            a(1, 0) * direction.x + a(1, 1) * direction.y + a(1, 2) * direction.z,
            a(2, 0) * direction.x + a(2, 1) * direction.y + a(2, 2) * direction.z};
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float near, float far) {
    // Half the angle, in radians: 90 degrees gives 45 and a focal of 1.
    const double halfAngle = fieldOfViewDegrees * std::numbers::pi / 360.0;
    const float focal = static_cast<float>(1.0 / std::tan(halfAngle));
    Matrix4x4 result;
    result(0, 0) = aspect == 0.0f ? 0.0f : focal / aspect;
    result(1, 1) = focal;
    // Equal planes would divide by zero, so both depth entries then stay 0. With near 1 and far 3
    // they are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    if (near != far) {
        result(2, 2) = (far + near) / (near - far);
        result(2, 3) = 2.0f * far * near / (near - far);
    }
    // Makes w equal to -z, the distance ahead of the eye.
    result(3, 2) = -1.0f;
    return result;
}

Matrix4x4 Matrix4x4::View(Vector3 position, Quaternion rotation) {
    // The eye's own axes, turned back; then forward (+z in the world) becomes -z.
    Matrix4x4 view = TRS(position, rotation, Vector3::one).InverseRigid();
    // The translation column must be negated with the rest, so that a point 5 ahead lands at z =
    // -5. The flip leaves the 3x3 part a mirror with determinant -1, which no quaternion can
    // express.
    for (int column = 0; column < 4; ++column)
        view(2, column) = -view(2, column);
    return view;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    // When eye and target coincide, LookRotation answers identity and the view looks along world
    // +z.
    return View(eye, Quaternion::LookRotation(target - eye, up));
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // A separate result lets a and b be the same matrix.
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            result(row, column) = a(row, 0) * b(0, column) + a(row, 1) * b(1, column) +
                                  a(row, 2) * b(2, column) + a(row, 3) * b(3, column);
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix) {
    for (int row = 0; row < 4; ++row)
        out << (row == 0 ? "[" : " ") << matrix.GetRow(row) << (row == 3 ? "]" : "");
    return out;
}

}  // namespace tarnwick
