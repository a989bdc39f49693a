#pragma once

#include <algorithm>
#include <cmath>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace tarnwick {

// Reading drawn frames: pixels by fractions of the frame, and a pixel's hue and saturation.
struct Pixels {
    // (0, 0) bottom left, (1, 1) top right.
    static Color At(const Texture& frame, float fx, float fy) {
        int x = std::clamp(static_cast<int>(fx * frame.width()), 0, frame.width() - 1);
        int y = std::clamp(static_cast<int>(fy * frame.height()), 0, frame.height() - 1);
        return frame.Pixel(x, y);
    }

    // In degrees, 0 to 360.
    static float Hue(Color c) {
        const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
        const float span = high - low;
        if (span <= 0.0f) return 0.0f;
        float hue = high == c.r   ? std::fmod((c.g - c.b) / span, 6.0f)
                    : high == c.g ? (c.b - c.r) / span + 2.0f
                                  : (c.r - c.g) / span + 4.0f;
        hue *= 60.0f;
        return hue < 0.0f ? hue + 360.0f : hue;
    }

    static float Saturation(Color c) {
        const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
        return high > 0.0f ? (high - low) / high : 0.0f;
    }

    // Within a few steps of 255 on every channel.
    static bool Near(Color a, Color b, float within = 0.03f) {
        return std::abs(a.r - b.r) <= within && std::abs(a.g - b.g) <= within &&
               std::abs(a.b - b.b) <= within;
    }

    static bool IsMagenta(Color c) { return c.r > 0.95f && c.g < 0.05f && c.b > 0.95f; }

    // How many pixels of the frame are the stand-in's magenta.
    static int MagentaCount(const Texture& frame) {
        int count = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x)
                count += IsMagenta(frame.Pixel(x, y)) ? 1 : 0;
        }
        return count;
    }
};

}  // namespace tarnwick
