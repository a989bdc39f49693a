#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/TextSpan.h"

namespace tarnwick {

// Reads the colour markup of interface texts: "<color=#RRGGBB>", "<color=#RRGGBBAA>" or a named
// colour ("<color=white>"; the names are those of ColorNamed), closed by "</color>", nested as
// deep as wanted. What the markup leaves is split into spans of one colour each. Anything else
// is shown as written: another tag, a colour that cannot be read, an opening tag never closed,
// a closing tag never opened, a "<" without its ">". Parsing reuses its storage.
class TextMarkup {
public:
    // With richText off the whole text is one plain span.
    void Parse(std::string_view text, bool richText = true);
    const std::vector<TextSpan>& spans() const { return spans_; }

    // "#RRGGBB", "#RRGGBBAA" (either case) or a colour name; false when it is neither.
    static bool ReadColor(std::string_view value, Color& color);
    // aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey, gray, lightblue, lime,
    // magenta, maroon, navy, olive, orange, purple, red, silver, teal, white, yellow.
    static bool ColorNamed(std::string_view name, Color& color);

private:
    struct Tag {
        uint32_t begin;
        uint32_t end;
        bool opening;
        bool matched;
        Color color;
    };

    void FindTags(std::string_view text);
    void MatchTags();
    void Emit(std::string_view text);
    void AddSpan(uint32_t begin, uint32_t end);

    std::vector<Tag> tags_;
    std::vector<uint32_t> open_;
    std::vector<Color> colors_;
    std::vector<TextSpan> spans_;
};

}  // namespace tarnwick
