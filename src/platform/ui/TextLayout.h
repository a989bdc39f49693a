#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/TextSpan.h"

namespace tarnwick {

class FontMetrics;

// A stretch of one line in one colour: bytes [begin, end) of the text as written, starting at
// `position` (its left end on the bottom of its line's box, in pixels from the bottom-left
// corner of the text's rectangle).
struct TextRun {
    uint32_t begin = 0;
    uint32_t end = 0;
    Vector2 position;
    float width = 0.0f;
    Color color = Color::white;
    // False: drawn in the text's own colour.
    bool ownColor = false;
};

// One laid-out line: its box (in pixels from the bottom-left corner of the text's rectangle,
// one line height tall) and its runs, runs()[firstRun, firstRun + runCount).
struct TextLine {
    Rect box;
    uint32_t firstRun = 0;
    uint32_t runCount = 0;
};

// How a text is to be laid out in its rectangle.
struct TextStyle {
    float pixelSize = 0.0f;
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
};

// Places a text's spans (UTF-8) in lines within a rectangle of a size in pixels: a new line at
// each "\n" and, with wrapping, before a word that would cross the right edge (inside a word
// too long for a line of its own). Spaces at a wrap belong to neither line. Each line is
// aligned by its width, the block of lines by its height; lines that do not fit spill over the
// top, the bottom or both, as the alignment puts them. Reuses its storage.
class TextLayout {
public:
    void Build(std::string_view text, std::span<const TextSpan> spans, const FontMetrics& metrics,
               const TextStyle& style, Vector2 size);
    void Clear();

    const std::vector<TextLine>& lines() const { return lines_; }
    const std::vector<TextRun>& runs() const { return runs_; }

private:
    struct Glyph {
        uint32_t begin;
        uint32_t end;
        char32_t code;
        float advance;
        uint32_t span;
    };
    struct Break {
        uint32_t first;
        uint32_t end;
        float width;
    };

    void Measure(std::string_view text, std::span<const TextSpan> spans, const FontMetrics& metrics,
                 float pixelSize);
    void BreakLines(bool wrap, float maxWidth);
    void EndLine(uint32_t first, uint32_t end);
    float WidthOf(uint32_t first, uint32_t end) const;
    void Place(std::span<const TextSpan> spans, const TextStyle& style, float lineHeight,
               Vector2 size);

    std::vector<Glyph> glyphs_;
    std::vector<Break> breaks_;
    std::vector<TextLine> lines_;
    std::vector<TextRun> runs_;
};

}  // namespace tarnwick
