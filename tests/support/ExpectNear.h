#pragma once

#include <gtest/gtest.h>

#include "platform/math/Vector3.h"

namespace tarnwick {

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace tarnwick
