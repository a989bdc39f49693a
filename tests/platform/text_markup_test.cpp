/*
 * Checks how TextMarkup splits a string with colour tags into spans, and how it reads single
 * colour values. Parse leaves begin and end offsets plus a colour in the markup object, and
 * DescribeSpans cuts the same string at those offsets to build one readable line. The table cases
 * compare that line with the expected one, while the separate tests cover switched-off tags, reuse
 * of one object and ReadColor itself.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/TextMarkup.h"

namespace tarnwick {
namespace {

// The spans as the player would read them: "|" between spans, a coloured span as
// {RRGGBBAA:text}, a span in the text's own colour as its bare text.
std::string DescribeSpans(const std::string& text, const TextMarkup& markup) {
    // The text must be the very string that was parsed, because a span holds only offsets into it.
    std::string described;
    for (const TextSpan& span : markup.spans()) {
        if (!described.empty()) described += "|";
        std::string shown = text.substr(span.begin, span.end - span.begin);
        if (!span.ownColor) {
            described += shown;
            continue;
        }
        // Eight hex digits and the terminating zero, which is enough while each channel lies in 0
        // to 1.
        char hex[9];
        // Rounds instead of truncating, so that 0x80 stored as 128/255 comes back as 80 even if
        // the product lands just below 128.
        auto channel = [](float c) { return static_cast<unsigned>(std::lround(c * 255.0f)); };
        std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", channel(span.color.r),
                      channel(span.color.g), channel(span.color.b), channel(span.color.a));
        described.append(1, '{').append(hex).append(1, ':').append(shown).append(1, '}');
    }
    return described;
}

struct MarkupCase {
    const char* name;
    const char* text;
    const char* shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MarkupCase; a failing case then prints its markup.
void PrintTo(const MarkupCase& c, std::ostream* os) {
    *os << c.text;
}

// A closing tag pairs with the nearest open one: in "<color=red><color=blue>x</color>" blue takes
// it, and red, left without a partner, stays as plain text.
const MarkupCase kMarkup[] = {
    // Good markup.
    {"Plain", "No sufficient fund..!", "No sufficient fund..!"},
    {"Empty", "", ""},
    {"SixDigits", "<color=#FF8000>hot</color>", "{FF8000FF:hot}"},
    {"EightDigitsWithAlpha", "<color=#00ff0080>faint</color>", "{00FF0080:faint}"},
    {"NamedColourInASentence",
     "ARE YOU SURE YOU WANT TO BUY THIS ITEM FOR <color=white>1.5K</color> ?",
     "ARE YOU SURE YOU WANT TO BUY THIS ITEM FOR |{FFFFFFFF:1.5K}| ?"},
    {"Nested", "a<color=red>b<color=#0000FF>c</color>d</color>e",
     "a|{FF0000FF:b}|{0000FFFF:c}|{FF0000FF:d}|e"},
    {"EmptyTagPairShowsNothing", "x<color=red></color>y", "x|y"},
    {"TwoInARow", "<color=red>1</color><color=lime>2</color>", "{FF0000FF:1}|{00FF00FF:2}"},
    // Broken markup is shown as written.
    {"UnknownTag", "<b>bold</b>", "<b>bold</b>"},
    {"UnclosedTag", "<color=red>no end", "<color=red>no end"},
    {"StrayClosingTag", "done</color>!", "done</color>!"},
    {"BadHexDigit", "<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
    {"WrongDigitCount", "<color=#FFF>x</color>", "<color=#FFF>x</color>"},
    {"UnknownName", "<color=ochre>x</color>", "<color=ochre>x</color>"},
    {"EmptyValue", "<color=>x</color>", "<color=>x</color>"},
    {"NoClosingBracket", "<color=red x</color>", "<color=red x</color>"},
    {"LoneBracket", "1 < 2 > 0", "1 < 2 > 0"},
    {"TagCutShort", "<color", "<color"},
    {"BrokenInnerGoodOuter", "<color=red>a<color=#12>b</color>", "{FF0000FF:a<color=#12>b}"},
    {"ExtraOpeningKeepsTheInnerPair", "<color=red><color=blue>x</color>",
     "<color=red>|{0000FFFF:x}"},
    {"ExtraClosingAfterAPair", "<color=red>x</color></color>", "{FF0000FF:x}|</color>"},
};

class MarkupTest : public ::testing::TestWithParam<MarkupCase> {};

// The case name becomes part of the test name, so it must be unique in the table and use only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, MarkupTest, ::testing::ValuesIn(kMarkup),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(MarkupTest, SplitsTheShownTextIntoColouredSpans) {
    TextMarkup markup;
    const std::string text = GetParam().text;
    markup.Parse(text);
    EXPECT_EQ(DescribeSpans(text, markup), GetParam().shown);
}

TEST(MarkupTest, WithoutRichTextEveryTagIsShown) {
    TextMarkup markup;
    const std::string text = "<color=red>x</color>";
    markup.Parse(text, false);
    EXPECT_EQ(DescribeSpans(text, markup), text);
}

TEST(MarkupTest, ParsingAgainReplacesTheSpans) {
    TextMarkup markup;
    markup.Parse("<color=red>a</color>b");
    // Two spans must exist first, or the second parse would have nothing to replace.
    ASSERT_EQ(markup.spans().size(), 2u);
    const std::string next = "plain";
    markup.Parse(next);
    EXPECT_EQ(DescribeSpans(next, markup), "plain");
}

TEST(MarkupTest, ColourValuesReadAsTheGameWritesThem) {
    Color color;
    ASSERT_TRUE(TextMarkup::ReadColor("#336699", color));
    EXPECT_EQ(color, Color(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f));
    // Alpha is 1 from the call before, so reading 0 here proves that the last two digits were
    // used.
    ASSERT_TRUE(TextMarkup::ReadColor("#33669900", color));
    EXPECT_EQ(color.a, 0.0f);
    ASSERT_TRUE(TextMarkup::ReadColor("yellow", color));
    EXPECT_EQ(color, Color(1, 1, 0, 1));
    // Seven digits, a capitalised name and an empty value are all refused, and a refusal must
    // leave the caller's colour as it was.
    Color untouched = Color::black;
    EXPECT_FALSE(TextMarkup::ReadColor("#3366990", untouched));
    EXPECT_FALSE(TextMarkup::ReadColor("White", untouched));
    EXPECT_FALSE(TextMarkup::ReadColor("", untouched));
    EXPECT_EQ(untouched, Color::black);
}

}  // namespace
}  // namespace tarnwick
