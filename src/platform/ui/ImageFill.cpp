/*
 * Decides whether a point lies in the filled part, by distance along one axis or by the angle
 * swept round the centre.
 */
#include "platform/ui/ImageFill.h"

#include <cmath>
#include <numbers>

namespace tarnwick {

bool ImageFill::Covers(Vector2 fraction) const {
    if (amount >= 1.0f) return true;
    if (amount <= 0.0f) return false;
    switch (method) {
        case Method::Horizontal:
            return CoversLinear(fraction.x, origin == 1);
        case Method::Vertical:
            return CoversLinear(fraction.y, origin == 1);
        case Method::Radial360:
            return CoversRadial(fraction);
    }
    return true;
}

bool ImageFill::CoversLinear(float along, bool fromFarEnd) const {
    // With an amount of 0.3, the near end covers 0 to 0.3 and the far end 0.7 to 1.
    return fromFarEnd ? along >= 1.0f - amount : along <= amount;
}

bool ImageFill::CoversRadial(Vector2 fraction) const {
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    // The directions the sweep starts from, by origin: bottom, right, top, left.
    constexpr float kStart[] = {-0.25f * kTurn, 0.0f, 0.25f * kTurn, 0.5f * kTurn};
    Vector2 from = fraction - Vector2{0.5f, 0.5f};
    // The exact centre has no direction, so it counts as covered by any partial fill.
    if (from.SqrMagnitude() == 0.0f) return true;
    float angle = std::atan2(from.y, from.x);
    float start = kStart[origin >= 0 && origin < 4 ? origin : 0];
    // Clockwise on the screen (y up) is towards smaller angles.
    float swept = std::fmod(clockwise ? start - angle : angle - start, kTurn);
    // fmod keeps the sign, so negative sweeps are brought into one turn. Clockwise from the bottom
    // (-90 degrees), a point at the left (180) gives -270, then 90: covered from an amount of
    // 0.25.
    if (swept < 0.0f) swept += kTurn;
    return swept <= amount * kTurn;
}

}  // namespace tarnwick
