#pragma once

#include <epoxy/gl.h>

#include <array>
#include <unordered_map>

#include "platform/gl/TrueTypeFont.h"

namespace tarnwick {

class WarnOnce;

// The glyphs' distance fields in one GL texture, each made the first time a text shows it and
// kept: a screen whose texts do not change makes none. When the texture is full, a new glyph
// shows nothing (said once). A character the font has no glyph for shows as a box, and is named
// once (U+XXXX) with the font's file.
class GlGlyphAtlas {
public:
    static constexpr int kSize = 1024;

    // Where a glyph's field lies in the texture (texture coordinates, v down the rows) and
    // where it stands from the pen (pixels at the field's size: left, top above the baseline,
    // width, height).
    struct Glyph {
        bool visible = false;
        float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
        float left = 0.0f, top = 0.0f, width = 0.0f, height = 0.0f;
    };

    GlGlyphAtlas(const TrueTypeFont& font, WarnOnce& warnings);
    GlGlyphAtlas(const GlGlyphAtlas&) = delete;
    GlGlyphAtlas& operator=(const GlGlyphAtlas&) = delete;
    ~GlGlyphAtlas();

    const TrueTypeFont& font() const { return font_; }
    GLuint texture() const { return texture_; }
    const Glyph& Find(char32_t code);
    int glyphCount() const { return count_; }

private:
    static constexpr std::size_t kAscii = 128;
    static constexpr int kGap = 1;

    Glyph Make(char32_t code);
    // Once per character the font lacks, one line that names it.
    void SayMissing(char32_t code);
    bool Place(int width, int height, int& x, int& y);

    const TrueTypeFont& font_;
    WarnOnce& warnings_;
    GLuint texture_ = 0;
    std::array<Glyph, kAscii> ascii_{};
    std::array<bool, kAscii> asciiMade_{};
    std::unordered_map<char32_t, Glyph> others_;
    TrueTypeFont::DistanceField field_;
    int shelfX_ = kGap;
    int shelfY_ = kGap;
    int shelfHeight_ = 0;
    int count_ = 0;
};

}  // namespace tarnwick
