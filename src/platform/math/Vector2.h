#pragma once

#include <iosfwd>

namespace tarnwick {

// A 2D vector of 32-bit floats (texture coordinates, screen points, ranges).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 right;

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Zero when the vector is too short to have a direction.
    Vector2 Normalized() const;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Component by component.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b);
    // t is clamped to [0, 1].
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);

    constexpr Vector2& operator+=(Vector2 o) { return *this = {x + o.x, y + o.y}; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = {x - o.x, y - o.y}; }
    constexpr Vector2& operator*=(float s) { return *this = {x * s, y * s}; }
    constexpr Vector2& operator/=(float s) { return *this = {x / s, y / s}; }

    // Exact; use a distance test to ask whether a moving point has arrived.
    friend constexpr bool operator==(Vector2, Vector2) = default;
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 v) {
    return {-v.x, -v.y};
}
constexpr Vector2 operator*(Vector2 v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, Vector2 v) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator/(Vector2 v, float s) {
    return {v.x / s, v.y / s};
}

// For log lines and test failures.
std::ostream& operator<<(std::ostream& out, Vector2 v);

}  // namespace tarnwick
