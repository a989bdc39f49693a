#pragma once

#include <cstdint>

#include "platform/ui/FontMetrics.h"

namespace tarnwick {

// Font metrics double: every glyph is `advance` × the size wide and lines are `lineHeight` ×
// the size apart, so expected layouts are plain arithmetic. Counts the glyphs it measured, so a
// test sees when a text was laid out again.
class FixedWidthFontMetrics : public FontMetrics {
public:
    float advance = 0.5f;
    float lineHeight = 1.25f;

    float Advance(char32_t, float pixelSize) const override {
        ++measured_;
        return advance * pixelSize;
    }
    float LineHeight(float pixelSize) const override { return lineHeight * pixelSize; }

    int64_t measuredGlyphs() const { return measured_; }

private:
    mutable int64_t measured_ = 0;
};

}  // namespace tarnwick
