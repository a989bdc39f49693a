#pragma once

#include <stb/stb_truetype.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/FontMetrics.h"

namespace tarnwick {

// A TrueType font read with stb_truetype: the interface's metrics (sizes are em sizes in
// pixels, glyphs advance without kerning, as the layout measures them) and the glyphs' distance
// fields, from which the renderer draws text sharp at any size.
class TrueTypeFont : public FontMetrics {
public:
    // The font the game draws with (Debian's fonts-dejavu-core).
    static constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The em size the distance fields are made at, and how many pixels of distance they hold
    // around the outline.
    static constexpr float kFieldSize = 48.0f;
    static constexpr int kFieldPadding = 6;

    // A glyph's distance field at kFieldSize: rows top first, 128 on the outline, higher
    // inside. `left` and `top` place its top-left corner from the pen on the baseline (x to
    // the right, y up), in pixels at kFieldSize.
    struct DistanceField {
        int width = 0;
        int height = 0;
        float left = 0.0f;
        float top = 0.0f;
        std::vector<uint8_t> pixels;
    };

    // Answers null with `error` set to one line naming the file when it cannot be read or
    // holds no font.
    static std::unique_ptr<TrueTypeFont> Load(const std::filesystem::path& path,
                                              std::string& error);
    // `name` names the font in messages.
    static std::unique_ptr<TrueTypeFont> FromBytes(std::vector<uint8_t> bytes, std::string& error,
                                                   std::string name = "the font");

    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    float Advance(char32_t glyph, float pixelSize) const override;
    float LineHeight(float pixelSize) const override;
    bool HasGlyph(char32_t glyph) const override;
    Rect Ink(char32_t glyph, float pixelSize) const override;
    // From the middle of a line's box down to the baseline its glyphs are drawn on.
    float BaselineBelowMiddle(float pixelSize) const {
        return (Ascent(pixelSize) - Descent(pixelSize)) * 0.5f;
    }
    // The file it was read from.
    const std::string& name() const { return name_; }
    // Above the baseline, and below it (both positive).
    float Ascent(float pixelSize) const { return ascent_ * scale_ * pixelSize; }
    float Descent(float pixelSize) const { return -descent_ * scale_ * pixelSize; }

    // False for a glyph that shows nothing (a space); `field` is then empty. A character the
    // font has no glyph for is a box as wide as its advance, so it shows where it stands.
    bool RenderDistanceField(char32_t glyph, DistanceField& field) const;

private:
    TrueTypeFont(std::vector<uint8_t> bytes, std::string name)
        : bytes_(std::move(bytes)), name_(std::move(name)) {}

    bool Init(std::string& error);
    int Units(char32_t glyph) const;
    void RenderBox(char32_t glyph, DistanceField& field) const;
    // The stand-in box of a character the font lacks, in pixels at the size from the pen on
    // the baseline (y up).
    Rect Box(char32_t glyph, float pixelSize) const;

    static constexpr std::size_t kAscii = 128;

    std::vector<uint8_t> bytes_;
    std::string name_;
    stbtt_fontinfo info_{};
    // Pixels per font unit at an em size of one pixel.
    float scale_ = 0.0f;
    int ascent_ = 0;
    int descent_ = 0;
    int lineGap_ = 0;
    std::array<int, kAscii> asciiAdvances_{};
    std::array<bool, kAscii> asciiGlyphs_{};
};

}  // namespace tarnwick
