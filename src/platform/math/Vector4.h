#pragma once

#include <iosfwd>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace tarnwick {

// A four-component vector of 32-bit floats: shader vector properties, two-component values
// written as (x, y, 0, 0), and points and directions on their way through a 4x4 matrix.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr explicit Vector4(Vector2 v) : x(v.x), y(v.y) {}
    // A point (w 1) or a direction (w 0) ready for a 4x4 matrix.
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    constexpr Vector3 xyz() const { return {x, y, z}; }

    friend constexpr bool operator==(Vector4, Vector4) = default;
};

std::ostream& operator<<(std::ostream& out, Vector4 v);

}  // namespace tarnwick
