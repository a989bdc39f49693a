/*
 * Packs the glyphs' distance fields into one texture and remembers where each one went. Find
 * answers from its cache and calls Make on a miss; Make has the font render the field, asks Place
 * for room and uploads the pixels. Room is handed out in rows from the top of the texture's data
 * and never given back.
 */
#include "platform/gl/GlGlyphAtlas.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/gl/WarnOnce.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

GlGlyphAtlas::GlGlyphAtlas(const TrueTypeFont& font, WarnOnce& warnings)
    : font_(font), warnings_(warnings) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Zeroed so that linear filtering reads 0 from the gaps around a glyph, not leftover memory.
    const std::vector<uint8_t> empty(static_cast<std::size_t>(kSize) * kSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlGlyphAtlas::~GlGlyphAtlas() {
    glDeleteTextures(1, &texture_);
}

const GlGlyphAtlas::Glyph& GlGlyphAtlas::Find(char32_t code) {
    if (code < kAscii) {
        if (!asciiMade_[code]) {
            ascii_[code] = Make(code);
            asciiMade_[code] = true;
        }
        return ascii_[code];
    }
    auto found = others_.find(code);
    // Inserting into an unordered_map leaves references to its elements valid, so glyphs returned
    // earlier can still be used.
    if (found == others_.end()) found = others_.emplace(code, Make(code)).first;
    return found->second;
}

void GlGlyphAtlas::SayMissing(char32_t code) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    if (!warnings_.First(WarnOnce::About::Glyph, std::string_view(name))) return;
    warnings_.Say(MessageText::Value(font_.name()) + " has no glyph for " + name +
                  "; it is drawn as a box");
}

bool GlGlyphAtlas::Place(int width, int height, int& x, int& y) {
    // A shelf is one row of glyphs. With the pen at 990, a glyph 40 wide needs 990 + 40 + 1 = 1031
    // texels, past 1024, so a new shelf starts below the tallest glyph of this one.
    if (shelfX_ + width + kGap > kSize) {
        shelfX_ = kGap;
        shelfY_ += shelfHeight_ + kGap;
        shelfHeight_ = 0;
    }
    if (width + 2 * kGap > kSize || shelfY_ + height + kGap > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kGap;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

GlGlyphAtlas::Glyph GlGlyphAtlas::Make(char32_t code) {
    Glyph glyph;
    if (!font_.HasGlyph(code)) SayMissing(code);
    // The invisible glyph returned here, or when the texture is full, is cached as well, so Find
    // does not try that character again.
    if (!font_.RenderDistanceField(code, field_)) return glyph;
    int x = 0, y = 0;
    if (!Place(field_.width, field_.height, x, y)) {
        if (warnings_.First(WarnOnce::About::Glyph, &font_)) {
            warnings_.Say("The glyph texture is full; new letters are not drawn");
        }
        return glyph;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are tightly packed bytes of any width; GL's default alignment of 4 would misread widths
    // that are not multiples of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, field_.width, field_.height, GL_RED, GL_UNSIGNED_BYTE,
                    field_.pixels.data());
    constexpr float kTexel = 1.0f / kSize;
    glyph.visible = true;
    glyph.u0 = static_cast<float>(x) * kTexel;
    glyph.v0 = static_cast<float>(y) * kTexel;
    glyph.u1 = static_cast<float>(x + field_.width) * kTexel;
    glyph.v1 = static_cast<float>(y + field_.height) * kTexel;
    glyph.left = field_.left;
    glyph.top = field_.top;
    glyph.width = static_cast<float>(field_.width);
    glyph.height = static_cast<float>(field_.height);
    ++count_;
    return glyph;
}

}  // namespace tarnwick
