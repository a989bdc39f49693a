#pragma once

#include <cstdint>

#include "platform/math/Vector2.h"

namespace tarnwick {

// Where content sits in a rectangle: a text's lines, a layout group's children. Scene files
// write the number: 0 upper left, 1 upper centre, 2 upper right, 3 middle left, 4 middle centre,
// 5 middle right, 6 lower left, 7 lower centre, 8 lower right.
enum class Alignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The point of the rectangle the content is aligned to, as fractions from the bottom-left
// corner: (0, 1) upper left, (0.5, 0.5) middle centre, (1, 0) lower right.
constexpr Vector2 AlignmentPoint(Alignment alignment) {
    auto index = static_cast<unsigned>(alignment);
    if (index > 8) index = 0;
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

}  // namespace tarnwick
