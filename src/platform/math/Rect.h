#pragma once

#include "platform/math/Vector2.h"

namespace tarnwick {

// An axis-aligned rectangle from its bottom-left corner: a sprite's pixels in its texture, a
// widget's place on the screen.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included; a rectangle of negative size contains nothing.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.y >= y && point.x <= x + width && point.y <= y + height;
    }

    // The part both cover; of no size where they do not meet.
    static constexpr Rect Overlap(const Rect& a, const Rect& b) {
        const float left = a.x > b.x ? a.x : b.x, bottom = a.y > b.y ? a.y : b.y;
        const float right = a.x + a.width < b.x + b.width ? a.x + a.width : b.x + b.width;
        const float top = a.y + a.height < b.y + b.height ? a.y + a.height : b.y + b.height;
        return {left, bottom, right > left ? right - left : 0.0f,
                top > bottom ? top - bottom : 0.0f};
    }

    // The smallest rectangle holding both.
    static constexpr Rect Union(const Rect& a, const Rect& b) {
        const float left = a.x < b.x ? a.x : b.x, bottom = a.y < b.y ? a.y : b.y;
        const float right = a.x + a.width > b.x + b.width ? a.x + a.width : b.x + b.width;
        const float top = a.y + a.height > b.y + b.height ? a.y + a.height : b.y + b.height;
        return {left, bottom, right - left, top - bottom};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tarnwick
