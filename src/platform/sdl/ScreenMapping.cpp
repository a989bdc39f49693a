#include "platform/sdl/ScreenMapping.h"

#include <algorithm>

namespace tarnwick {

namespace {

// The widest the game's screen gets: 9 wide to 16 high, the shape the interface is drawn for.
constexpr int kWidthParts = 9;
constexpr int kHeightParts = 16;

}  // namespace

ScreenMapping::ScreenMapping(int windowWidth, int windowHeight, int drawableWidth,
                             int drawableHeight)
    : drawableWidth_(std::max(1, drawableWidth)), drawableHeight_(std::max(1, drawableHeight)) {
    pixelsPerPointX_ =
        static_cast<float>(drawableWidth_) / static_cast<float>(std::max(1, windowWidth));
    pixelsPerPointY_ =
        static_cast<float>(drawableHeight_) / static_cast<float>(std::max(1, windowHeight));
    // Rounded to the nearest pixel; 64-bit so that no window size overflows.
    const long long widest =
        (static_cast<long long>(drawableHeight_) * kWidthParts + kHeightParts / 2) / kHeightParts;
    viewport_.width = static_cast<int>(std::clamp<long long>(widest, 1, drawableWidth_));
    viewport_.height = drawableHeight_;
    viewport_.x = (drawableWidth_ - viewport_.width) / 2;
    viewport_.y = 0;
}

Vector2 ScreenMapping::screenSize() const {
    return {static_cast<float>(viewport_.width), static_cast<float>(viewport_.height)};
}

Vector2 ScreenMapping::FromWindow(float x, float y) const {
    return FromDrawable(x * pixelsPerPointX_, y * pixelsPerPointY_);
}

Vector2 ScreenMapping::FromNormalized(float x, float y) const {
    return FromDrawable(x * static_cast<float>(drawableWidth_ - 1),
                        y * static_cast<float>(drawableHeight_ - 1));
}

bool ScreenMapping::OnScreen(Vector2 screenPoint) const {
    const Vector2 size = screenSize();
    return screenPoint.x >= 0.0f && screenPoint.y >= 0.0f && screenPoint.x < size.x &&
           screenPoint.y < size.y;
}

// Pixels are counted as SDL counts them: the top row is 0 from the top and the last row from the
// bottom, so a window point maps onto the pixel under it.
Vector2 ScreenMapping::FromDrawable(float x, float yFromTop) const {
    const float yFromBottom = static_cast<float>(drawableHeight_ - 1) - yFromTop;
    return {x - static_cast<float>(viewport_.x), yFromBottom - static_cast<float>(viewport_.y)};
}

}  // namespace tarnwick
