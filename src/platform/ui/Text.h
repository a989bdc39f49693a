#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextMarkup.h"

namespace tarnwick {

class FontMetrics;

// A label on the interface: its text, with colour markup (see TextMarkup) unless richText is
// off, laid out in its rectangle at fontSize (reference units, so it scales with the screen),
// aligned and, with wrap on, wrapped at the rectangle's width. Measured by the platform's font
// metrics; without them the text keeps its string and lays out no lines.
//
// The lines are laid out in the frame's layout phase, right after the rectangle is placed, and
// again only when the text, the size, the alignment, the wrapping, the line spacing or the
// rectangle's size on the screen changed: moving the rectangle (a scrolling list) keeps them,
// since they are placed from its bottom-left corner. The front end draws lines() and runs():
// a run's colour is its markup's, or the text's own colour when it has none (RunColor).
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40.0f;
    Alignment alignment = Alignment::UpperLeft;
    Color color = Color::black;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("text", text);
        v("fontSize", fontSize, Range{1.0, 1000.0});
        v("alignment", alignment, Range{0.0, 8.0});
        v("color", color);
        v("wrap", wrap);
        v("richText", richText);
        v("lineSpacing", lineSpacing, Range{0.0, 10.0});
    }

    const std::vector<TextLine>& lines() const { return layout_.lines(); }
    const std::vector<TextRun>& runs() const { return layout_.runs(); }
    // The colour a run is drawn in, before any tint of a button.
    Color RunColor(const TextRun& run) const { return run.ownColor ? run.color : color; }
    // What line i shows, markup removed (for tests and logs).
    std::string LineText(std::size_t line) const;
    // The size in pixels the lines were laid out at: the size to draw the glyphs at.
    float pixelSize() const { return laidOut_.style.pixelSize; }
    // Moves on whenever the lines are laid out again.
    uint64_t layoutVersion() const { return layoutVersion_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;

    // What the lines were laid out from.
    struct Source {
        std::string text;
        TextStyle style;
        bool richText = true;
        Vector2 size;
        const FontMetrics* metrics = nullptr;
    };

    // After the rectangle is placed: lays the lines out again if anything they depend on changed.
    void Refresh(const Rect& screenRect, float scale);
    bool SameSource(const TextStyle& style, Vector2 size, const FontMetrics* metrics) const;

    Source laidOut_;
    bool everLaidOut_ = false;
    uint64_t layoutVersion_ = 0;
    TextMarkup markup_;
    TextLayout layout_;
};

}  // namespace tarnwick
