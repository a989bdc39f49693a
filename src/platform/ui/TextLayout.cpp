/*
 * Turns coloured spans of UTF-8 text into aligned lines and runs. Build works in a fixed order:
 * Measure decodes the spans into glyphs with advances, BreakLines cuts the glyphs into ranges, and
 * Place gives each range a box and its runs. Each step reads what the one before left in the
 * member vectors, so Build clears them first.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/FontMetrics.h"
#include "platform/ui/Utf8.h"

namespace tarnwick {

namespace {

// Marks a line with no space to break at; 0 cannot serve, being a valid glyph index.
constexpr uint32_t kNoSpace = UINT32_MAX;
// Rounding must not wrap a line that fits exactly.
constexpr float kFitSlack = 1e-3f;

bool IsSpace(char32_t code) {
    return code == U' ' || code == U'\t';
}

}  // namespace

void TextLayout::Clear() {
    glyphs_.clear();
    breaks_.clear();
    lines_.clear();
    runs_.clear();
}

void TextLayout::Build(std::string_view text, std::span<const TextSpan> spans,
                       const FontMetrics& metrics, const TextStyle& style, Vector2 size) {
    Clear();
    Measure(text, spans, metrics, style.pixelSize);
    BreakLines(style.wrap, size.x);
    Place(spans, style, metrics.LineHeight(style.pixelSize) * style.lineSpacing, size);
}

void TextLayout::Measure(std::string_view text, std::span<const TextSpan> spans,
                         const FontMetrics& metrics, float pixelSize) {
    for (uint32_t s = 0; s < spans.size(); ++s) {
        std::size_t end = std::min<std::size_t>(spans[s].end, text.size());
        // Decode moves `at` past the character it reads, which ends the loop. Bytes between spans
        // get no glyph, yet offsets still count from the start of the whole text.
        for (std::size_t at = spans[s].begin; at < end;) {
            auto begin = static_cast<uint32_t>(at);
            char32_t code = Utf8::Decode(text, at, end);
            float advance = code == U'\n' ? 0.0f : metrics.Advance(code, pixelSize);
            glyphs_.push_back({begin, static_cast<uint32_t>(at), code, advance, s});
        }
    }
}

void TextLayout::BreakLines(bool wrap, float maxWidth) {
    uint32_t first = 0;
    uint32_t lastSpace = kNoSpace;
    float width = 0.0f;
    const auto count = static_cast<uint32_t>(glyphs_.size());
    for (uint32_t i = 0; i < count; ++i) {
        const Glyph& glyph = glyphs_[i];
        if (glyph.code == U'\n') {
            EndLine(first, i);
            first = i + 1;
            lastSpace = kNoSpace;
            width = 0.0f;
            continue;
        }
        // With a width of 50 and every advance 10, "ab cdef" overflows at "e": the line ends at
        // the space, "cd" is measured again as 20, and "e" joins it.
        bool overflows = width + glyph.advance > maxWidth + kFitSlack;
        // A space never starts a wrap, it may hang over the edge. Requiring i > first gives each
        // wrapped line at least one glyph, however narrow the rectangle.
        if (wrap && overflows && !IsSpace(glyph.code) && i > first) {
            if (lastSpace != kNoSpace) {
                EndLine(first, lastSpace);
                first = lastSpace + 1;
                lastSpace = kNoSpace;
                width = WidthOf(first, i);
            }
            // Still too wide, or no space was found: the break falls inside the word, before this
            // glyph.
            if (i > first && width + glyph.advance > maxWidth + kFitSlack) {
                EndLine(first, i);
                first = i;
                width = 0.0f;
            }
        }
        if (IsSpace(glyph.code)) lastSpace = i;
        width += glyph.advance;
    }
    // The last line has no newline to end it. An empty text therefore still gives one line,
    // without runs.
    EndLine(first, count);
}

void TextLayout::EndLine(uint32_t first, uint32_t end) {
    // Trailing spaces are cut before measuring, so they do not shift a centred or right-aligned
    // line.
    while (end > first && IsSpace(glyphs_[end - 1].code))
        --end;
    breaks_.push_back({first, end, WidthOf(first, end)});
}

float TextLayout::WidthOf(uint32_t first, uint32_t end) const {
    float width = 0.0f;
    for (uint32_t i = first; i < end; ++i)
        width += glyphs_[i].advance;
    return width;
}

void TextLayout::Place(std::span<const TextSpan> spans, const TextStyle& style, float lineHeight,
                       Vector2 size) {
    const Vector2 align = AlignmentPoint(style.alignment);
    const float blockHeight = lineHeight * static_cast<float>(breaks_.size());
    // y grows upwards, so lines step down from the top. In a height of 100, two lines of 20 with
    // align.y 0.5 give a blockTop of 70 and boxes at 50 and 30.
    const float blockTop = (size.y - blockHeight) * align.y + blockHeight;
    for (std::size_t k = 0; k < breaks_.size(); ++k) {
        const Break& line = breaks_[k];
        TextLine placed;
        placed.box = {(size.x - line.width) * align.x,
                      blockTop - lineHeight * static_cast<float>(k + 1), line.width, lineHeight};
        placed.firstRun = static_cast<uint32_t>(runs_.size());
        float x = placed.box.x;
        for (uint32_t i = line.first; i < line.end;) {
            uint32_t span = glyphs_[i].span;
            TextRun run{glyphs_[i].begin,    0, {x, placed.box.y}, 0.0f, spans[span].color,
                        spans[span].ownColor};
            // Takes at least the glyph that opened the run, so the outer loop moves on and i - 1
            // is within the run.
            for (; i < line.end && glyphs_[i].span == span; ++i)
                run.width += glyphs_[i].advance;
            run.end = glyphs_[i - 1].end;
            x += run.width;
            runs_.push_back(run);
        }
        placed.runCount = static_cast<uint32_t>(runs_.size()) - placed.firstRun;
        lines_.push_back(placed);
    }
}

}  // namespace tarnwick
