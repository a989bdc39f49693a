/*
 * Keeps a label's lines in step with its fields and its rectangle. OnEnable hooks the text to the
 * rectangle, whose layout then calls Refresh after each placement; Refresh compares the inputs
 * with those of the last layout and, when one differs, parses the markup and builds the lines
 * anew.
 */
#include "platform/ui/Text.h"

#include "platform/scene/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace tarnwick {

std::string Text::LineText(std::size_t line) const {
    std::string shown;
    if (line >= lines().size()) return shown;
    const TextLine& placed = lines()[line];
    for (uint32_t i = placed.firstRun; i < placed.firstRun + placed.runCount; ++i) {
        const TextRun& run = runs()[i];
        // Run offsets index the string that was laid out, which can differ from text until the
        // next Refresh.
        shown.append(laidOut_.text, run.begin, run.end - run.begin);
    }
    return shown;
}

void Text::OnEnable() {
    if (RectTransform* rect = rectTransform()) rect->Hook(rect->group_, rect->scroller_, this);
}

void Text::OnDisable() {
    RectTransform* rect = rectTransform();
    if (rect != nullptr && rect->text_.Get() == this) {
        rect->Hook(rect->group_, rect->scroller_, nullptr);
    }
}

void Text::Refresh(const Rect& screenRect, float scale) {
    // The font size becomes pixels here: 40 units at scale 1.5 are laid out at 60.
    const TextStyle style{fontSize * scale, alignment, wrap, lineSpacing};
    const Vector2 size = screenRect.size();
    const FontMetrics* metrics = runtime().platform().fontMetrics;
    if (everLaidOut_ && SameSource(style, size, metrics)) return;
    // The inputs are recorded before the check for metrics, so a text without metrics is cleared
    // once and not again in every pass.
    laidOut_.text = text;
    laidOut_.style = style;
    laidOut_.richText = richText;
    laidOut_.size = size;
    laidOut_.metrics = metrics;
    everLaidOut_ = true;
    ++layoutVersion_;
    if (metrics == nullptr) {
        layout_.Clear();
        return;
    }
    markup_.Parse(laidOut_.text, richText);
    layout_.Build(laidOut_.text, markup_.spans(), *metrics, style, size);
}

bool Text::SameSource(const TextStyle& style, Vector2 size, const FontMetrics* metrics) const {
    const TextStyle& was = laidOut_.style;
    return laidOut_.text == text && was.pixelSize == style.pixelSize &&
           was.alignment == style.alignment && was.wrap == style.wrap &&
           was.lineSpacing == style.lineSpacing && laidOut_.richText == richText &&
           laidOut_.size == size && laidOut_.metrics == metrics;
}

}  // namespace tarnwick
