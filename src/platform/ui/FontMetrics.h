#pragma once

#include "platform/math/Rect.h"

namespace tarnwick {

// How a font measures its glyphs at a size in pixels: all that laying out a text needs. The
// window's font answers for the glyphs it draws, so what is wrapped here is what is shown.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // How far the pen moves past the glyph, in pixels.
    virtual float Advance(char32_t glyph, float pixelSize) const = 0;
    // From one line to the next, in pixels.
    virtual float LineHeight(float pixelSize) const = 0;
    // Whether the font has a glyph of its own for the character; one it lacks is drawn as a
    // stand-in.
    virtual bool HasGlyph(char32_t glyph) const = 0;
    // Where the glyph's ink lies, in pixels: x from the pen, y up from the middle of its line's
    // box (a line's glyphs are drawn with their body, ascent over descent, in the middle of its
    // box). Empty for a glyph that shows nothing.
    virtual Rect Ink(char32_t glyph, float pixelSize) const = 0;
};

}  // namespace tarnwick
