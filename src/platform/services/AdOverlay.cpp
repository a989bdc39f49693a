/*
 * Sizes the overlay's parts by the screen's shorter side, so turning the screen leaves them
 * equally large, and places them from its top-right corner or its middle.
 */
#include "platform/services/AdOverlay.h"

#include <algorithm>

namespace tarnwick {

namespace {

// Of the screen's shorter side.
constexpr float kButtonShare = 0.12f;
constexpr float kMarginShare = 0.03f;
constexpr float kTextShare = 0.06f;

float Shorter(Vector2 screen) {
    return std::max(1.0f, std::min(screen.x, screen.y));
}

}  // namespace

Rect AdOverlay::CloseButton(Vector2 screen) {
    const float side = Shorter(screen) * kButtonShare;
    // On a 1000 by 2000 screen the side is 120 and the margin 30, putting the button's bottom-left
    // corner at (850, 1850).
    const float margin = Shorter(screen) * kMarginShare;
    return {screen.x - margin - side, screen.y - margin - side, side, side};
}

Vector2 AdOverlay::TitleCentre(Vector2 screen) {
    return {screen.x * 0.5f, screen.y * 0.5f + TextSize(screen)};
}

Vector2 AdOverlay::CountdownCentre(Vector2 screen) {
    return {screen.x * 0.5f, screen.y * 0.5f - TextSize(screen)};
}

float AdOverlay::TextSize(Vector2 screen) {
    return Shorter(screen) * kTextShare;
}

}  // namespace tarnwick
