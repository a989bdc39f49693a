#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace tarnwick {

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Element by element, relative to the element's size, so that large translations get room for
// their rounding.
inline void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance * std::max(1.0f, std::abs(expected.m[i])))
            << "row " << i % 4 << ", column " << i / 4 << "\nactual   " << actual << "\nexpected "
            << expected;
    }
}

}  // namespace tarnwick
