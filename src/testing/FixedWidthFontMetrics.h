#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/FontMetrics.h"

namespace tarnwick {

// Font metrics double: every glyph is `advance` × the size wide and lines are `lineHeight` ×
// the size apart, so expected layouts are plain arithmetic. It has a glyph for every character
// but those in `missing`, and a glyph's ink is its advance wide and 0.8 of the size tall, in
// the middle of its line. Counts the glyphs it measured, so a test sees when a text was laid
// out again.
class FixedWidthFontMetrics : public FontMetrics {
public:
    float advance = 0.5f;
    float lineHeight = 1.25f;
    std::u32string missing;

    float Advance(char32_t, float pixelSize) const override {
        ++measured_;
        return advance * pixelSize;
    }
    float LineHeight(float pixelSize) const override { return lineHeight * pixelSize; }
    bool HasGlyph(char32_t glyph) const override {
        return missing.find(glyph) == std::u32string::npos;
    }
    // Every glyph but a space fills its advance and the middle 0.8 of its size.
    Rect Ink(char32_t glyph, float pixelSize) const override {
        if (glyph == U' ') return {};
        return {0.0f, -0.4f * pixelSize, advance * pixelSize, 0.8f * pixelSize};
    }

    int64_t measuredGlyphs() const { return measured_; }

private:
    mutable int64_t measured_ = 0;
};

}  // namespace tarnwick
