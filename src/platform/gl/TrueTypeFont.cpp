/*
 * Loads a font's bytes, checks them, and then answers metrics and distance fields from them. Load
 * reads the file and hands over to FromBytes, which builds the object and runs Init; a font that
 * fails Init is never handed out. The metrics are kept in font units and scaled to pixels on each
 * call.
 */
#include "platform/gl/TrueTypeFont.h"

#include "platform/local/FileBytes.h"

namespace tarnwick {

std::unique_ptr<TrueTypeFont> TrueTypeFont::Load(const std::filesystem::path& path,
                                                 std::string& error) {
    std::vector<uint8_t> bytes;
    if (!FileBytes::Read(path, bytes, error)) return nullptr;
    auto font = FromBytes(std::move(bytes), error);
    if (!font) error = path.string() + ": " + error;
    return font;
}

std::unique_ptr<TrueTypeFont> TrueTypeFont::FromBytes(std::vector<uint8_t> bytes,
                                                      std::string& error) {
    // The bytes move into the font before Init, because stb_truetype keeps a pointer into them:
    // bytes_ must not change afterwards.
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont(std::move(bytes)));
    if (!font->Init(error)) return nullptr;
    return font;
}

bool TrueTypeFont::Init(std::string& error) {
    // stb_truetype trusts the tables it is pointed at, so the offsets are checked first.
    const int offset = bytes_.size() >= 12 ? stbtt_GetFontOffsetForIndex(bytes_.data(), 0) : -1;
    // An offset of -1 stands for data under 12 bytes, too short to be looked into at all.
    if (offset < 0 || !stbtt_InitFont(&info_, bytes_.data(), offset) || info_.numGlyphs <= 0) {
        error = "is not a TrueType font";
        return false;
    }
    scale_ = stbtt_ScaleForMappingEmToPixels(&info_, 1.0f);
    stbtt_GetFontVMetrics(&info_, &ascent_, &descent_, &lineGap_);
    // Advances of the first 128 code points are looked up once here, so Units answers them from
    // the array without searching the font's tables.
    for (std::size_t code = 0; code < kAscii; ++code) {
        int advance = 0;
        stbtt_GetCodepointHMetrics(&info_, static_cast<int>(code), &advance, nullptr);
        asciiAdvances_[code] = advance;
    }
    return true;
}

int TrueTypeFont::Units(char32_t glyph) const {
    if (glyph < kAscii) return asciiAdvances_[glyph];
    int advance = 0;
    stbtt_GetCodepointHMetrics(&info_, static_cast<int>(glyph), &advance, nullptr);
    return advance;
}

float TrueTypeFont::Advance(char32_t glyph, float pixelSize) const {
    return static_cast<float>(Units(glyph)) * scale_ * pixelSize;
}

float TrueTypeFont::LineHeight(float pixelSize) const {
    // descent_ is negative in font units, so subtracting it adds. Ascent 1800, descent -500 and
    // gap 100 at 2000 units per em make 2400 units, or 24 pixels at size 20.
    return static_cast<float>(ascent_ - descent_ + lineGap_) * scale_ * pixelSize;
}

bool TrueTypeFont::RenderDistanceField(char32_t glyph, DistanceField& field) const {
    constexpr unsigned char kOnEdge = 128;
    // 128 / 6 is about 21.3 per pixel, so the field falls from 128 on the outline to 0 at 6 pixels
    // outside, just where the padding ends.
    constexpr float kPerPixel = static_cast<float>(kOnEdge) / kFieldPadding;
    int width = 0, height = 0, xoff = 0, yoff = 0;
    unsigned char* pixels =
        stbtt_GetCodepointSDF(&info_, scale_ * kFieldSize, static_cast<int>(glyph), kFieldPadding,
                              kOnEdge, kPerPixel, &width, &height, &xoff, &yoff);
    // The pixel buffer is kept for the next glyph.
    field.width = field.height = 0;
    field.pixels.clear();
    if (pixels == nullptr) return false;
    field.width = width;
    field.height = height;
    field.left = static_cast<float>(xoff);
    // stb_truetype counts y downwards, hence the sign: a glyph whose top is 35 pixels above the
    // baseline has yoff -35 and top 35.
    field.top = static_cast<float>(-yoff);
    field.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    stbtt_FreeSDF(pixels, nullptr);
    return true;
}

}  // namespace tarnwick
