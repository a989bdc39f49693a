/*
 * Reads a font through stb_truetype and answers its metrics and glyph distance fields. Load reads
 * the file and passes the bytes to FromBytes, which builds the object and runs Init before anyone
 * can use it. Init fills the scale, the vertical metrics and the ASCII tables that the other
 * methods read. Metrics stay in font units until a pixel size is given, and a character without a
 * glyph goes through Box, both for its ink and for its distance field.
 */
#include "platform/gl/TrueTypeFont.h"

#include <algorithm>
#include <cmath>

#include "platform/files/FileBytes.h"

namespace tarnwick {

std::unique_ptr<TrueTypeFont> TrueTypeFont::Load(const std::filesystem::path& path,
                                                 std::string& error) {
    std::vector<uint8_t> bytes;
    if (!FileBytes::Read(path, bytes, error)) return nullptr;
    auto font = FromBytes(std::move(bytes), error, path.string());
    if (!font) error = path.string() + ": " + error;
    return font;
}

std::unique_ptr<TrueTypeFont> TrueTypeFont::FromBytes(std::vector<uint8_t> bytes,
                                                      std::string& error, std::string name) {
    // The constructor is private, so std::make_unique cannot reach it. The font owns the bytes
    // because stb keeps a pointer into them and reads them on every later query.
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont(std::move(bytes), std::move(name)));
    if (!font->Init(error)) return nullptr;
    return font;
}

bool TrueTypeFont::Init(std::string& error) {
    // stb_truetype trusts the tables it is pointed at, so the offsets are checked first.
    const int offset = bytes_.size() >= 12 ? stbtt_GetFontOffsetForIndex(bytes_.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&info_, bytes_.data(), offset) || info_.numGlyphs <= 0) {
        error = "is not a TrueType font";
        return false;
    }
    // With 2048 units to the em the scale is 1/2048, so an advance of 1024 units at 16 pixels
    // comes to 8 pixels.
    scale_ = stbtt_ScaleForMappingEmToPixels(&info_, 1.0f);
    stbtt_GetFontVMetrics(&info_, &ascent_, &descent_, &lineGap_);
    // Layout asks about these characters most directly through Units and HasGlyph, which index the
    // tables instead of searching the font's character map.
    for (std::size_t code = 0; code < kAscii; ++code) {
        int advance = 0;
        stbtt_GetCodepointHMetrics(&info_, static_cast<int>(code), &advance, nullptr);
        asciiAdvances_[code] = advance;
        asciiGlyphs_[code] = stbtt_FindGlyphIndex(&info_, static_cast<int>(code)) != 0;
    }
    return true;
}

bool TrueTypeFont::HasGlyph(char32_t glyph) const {
    if (glyph < kAscii) return asciiGlyphs_[glyph];
    // Index 0 is the font's own missing-glyph entry, so it counts as not having the character.
    return stbtt_FindGlyphIndex(&info_, static_cast<int>(glyph)) != 0;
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
    // The descent is negative in font units, so subtracting it adds the part below the baseline:
    // 800, -200 and a gap of 0 make 1000 units.
    return static_cast<float>(ascent_ - descent_ + lineGap_) * scale_ * pixelSize;
}

namespace {

constexpr unsigned char kOnEdge = 128;
// 128 / 6 is about 21.3 levels per pixel, so the field reaches 0 six pixels outside the outline,
// right at the padding's edge.
constexpr float kPerPixel = static_cast<float>(kOnEdge) / TrueTypeFont::kFieldPadding;

// From a point to the edge of a box (centre, half its width and height): negative inside.
float SignedDistance(float x, float y, float centreX, float centreY, float halfWidth,
                     float halfHeight) {
    // For a box of half size 10 around the origin, (13, 14) gives 3 and 4, hence 5 outside; (7, 0)
    // gives -3 and -10, hence -3, the nearest edge.
    const float qx = std::abs(x - centreX) - halfWidth;
    const float qy = std::abs(y - centreY) - halfHeight;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f);
}

}  // namespace

// From the baseline to the capitals' height, inset a tenth of the advance on each side.
Rect TrueTypeFont::Box(char32_t glyph, float pixelSize) const {
    const float advance = Advance(glyph, pixelSize);
    // The lower bound keeps the box visible for a narrow or zero advance; x then turns negative
    // and the box stays centred on the advance. An advance of 6 at size 10 gives a width of 4.8
    // starting at 0.6.
    const float width = std::max(advance * 0.8f, pixelSize * 0.3f);
    return {(advance - width) * 0.5f, 0.0f, width, pixelSize * 0.7f};
}

Rect TrueTypeFont::Ink(char32_t glyph, float pixelSize) const {
    // Glyph boxes are measured from the baseline; taking off the lift makes y relative to the
    // middle of the line.
    const float lift = BaselineBelowMiddle(pixelSize);
    if (!HasGlyph(glyph)) {
        Rect box = Box(glyph, pixelSize);
        box.y -= lift;
        return box;
    }
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // A glyph without an outline, such as a space, has an empty rectangle.
    if (stbtt_IsGlyphEmpty(&info_, stbtt_FindGlyphIndex(&info_, static_cast<int>(glyph))) ||
        !stbtt_GetCodepointBox(&info_, static_cast<int>(glyph), &x0, &y0, &x1, &y1)) {
        return {};
    }
    const float scale = scale_ * pixelSize;
    return {static_cast<float>(x0) * scale, static_cast<float>(y0) * scale - lift,
            static_cast<float>(x1 - x0) * scale, static_cast<float>(y1 - y0) * scale};
}

// The outline of the stand-in box.
void TrueTypeFont::RenderBox(char32_t glyph, DistanceField& field) const {
    const Rect box = Box(glyph, kFieldSize);
    const float width = box.width, height = box.height;
    const float stroke = kFieldSize * 0.07f;
    // Rounded up to whole pixels, then padded on both sides: a height of 33.6 becomes 34 + 12 = 46
    // rows.
    field.width = static_cast<int>(std::ceil(width)) + 2 * kFieldPadding;
    field.height = static_cast<int>(std::ceil(height)) + 2 * kFieldPadding;
    field.left = box.x - kFieldPadding;
    field.top = height + kFieldPadding;
    field.pixels.assign(static_cast<std::size_t>(field.width) * field.height, 0);
    const float centreX = field.width * 0.5f, centreY = field.height * 0.5f;
    for (int row = 0; row < field.height; ++row) {
        for (int column = 0; column < field.width; ++column) {
            // Distances are sampled at pixel centres.
            const float x = column + 0.5f, y = row + 0.5f;
            // Inside the outer box and outside the inner one.
            const float outer = SignedDistance(x, y, centreX, centreY, width * 0.5f, height * 0.5f);
            const float inner = SignedDistance(x, y, centreX, centreY, width * 0.5f - stroke,
                                               height * 0.5f - stroke);
            // The larger distance keeps only what lies in both regions. The stroke is 3.36 pixels
            // thick, so its middle is 1.68 pixels deep and comes to about 163.
            const float distance = std::max(outer, -inner);
            const float value = kOnEdge - distance * kPerPixel;
            field.pixels[static_cast<std::size_t>(row) * field.width + column] =
                static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
        }
    }
}

bool TrueTypeFont::RenderDistanceField(char32_t glyph, DistanceField& field) const {
    if (!HasGlyph(glyph)) {
        RenderBox(glyph, field);
        return true;
    }
    int width = 0, height = 0, xoff = 0, yoff = 0;
    unsigned char* pixels =
        stbtt_GetCodepointSDF(&info_, scale_ * kFieldSize, static_cast<int>(glyph), kFieldPadding,
                              kOnEdge, kPerPixel, &width, &height, &xoff, &yoff);
    // The pixel buffer is kept for the next glyph.
    field.width = field.height = 0;
    // Emptied before the null check, so a glyph that shows nothing does not leave the previous
    // one's pixels behind.
    field.pixels.clear();
    if (pixels == nullptr) return false;
    field.width = width;
    field.height = height;
    field.left = static_cast<float>(xoff);
    // stb measures the offset downwards from the baseline, while the field's top is measured
    // upwards.
    field.top = static_cast<float>(-yoff);
    field.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    // The bitmap is stb's own allocation and is released once copied.
    stbtt_FreeSDF(pixels, nullptr);
    return true;
}

}  // namespace tarnwick
