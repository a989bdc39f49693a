/*
 * Checks how a Text label breaks its string into lines, places them in its rectangle and colours
 * its runs. Tests set fields on the label, then Load and Step the runtime, and the step is what
 * brings lines and runs up to date. The table cases run on two screen sizes to show that the
 * results scale together. The later tests use the running count of measured glyphs in the fake
 * font metrics to tell whether a step laid the text out again, so their expected numbers build on
 * one another within a test.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/ui/Text.h"
#include "support/InterfaceTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// With the fixed-width metrics of the test platform, a glyph is half the font size wide and a
// line 1.25 font sizes tall: at font size 40 a glyph is 20 reference units and a line 50, and a
// label 200 wide holds 10 glyphs a line on any screen.
struct LineCase {
    const char* name;
    const char* text;
    Alignment alignment;
    bool wrap;
    // Each line's text and its box's bottom-left corner, in reference units from the label's
    // bottom-left corner.
    std::vector<std::string> lines;
    // Paired with lines by index. The y axis points up, so the first line has the largest y: in a
    // box 150 tall, three top-aligned lines sit at 100, 50 and 0.
    std::vector<Vector2> corners;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// Worked example for the centred case: "container" is 9 glyphs, 180 wide, so it starts at (200 -
// 180) / 2 = 10. Two lines make a block 100 tall, leaving 25 below it, which puts the lines at 25
// and 75. Overflow follows the same sum: four lines are 200 tall in 150, so they start at -25, and
// 15 unwrapped glyphs aligned right start at 200 - 300 = -100.
const LineCase kLines[] = {
    {"WrapsBeforeTheWordThatCrossesTheEdge",
     "Tap a container",
     Alignment::UpperLeft,
     true,
     {"Tap a", "container"},
     {{0, 100}, {0, 50}}},
    {"CentresEachLineAndTheBlock",
     "Tap a container",
     Alignment::MiddleCenter,
     true,
     {"Tap a", "container"},
     {{50, 75}, {10, 25}}},
    {"LowerRight",
     "Tap a container",
     Alignment::LowerRight,
     true,
     {"Tap a", "container"},
     {{100, 50}, {20, 0}}},
    {"UpperCentre", "Ready", Alignment::UpperCenter, true, {"Ready"}, {{50, 100}}},
    {"MiddleLeft", "Ready", Alignment::MiddleLeft, true, {"Ready"}, {{0, 50}}},
    {"AWordLongerThanALineIsCut",
     "Supercalifragilistic",
     Alignment::UpperLeft,
     true,
     {"Supercalif", "ragilistic"},
     {{0, 100}, {0, 50}}},
    {"SpacesAtAWrapBelongToNeitherLine",
     "abcdefgh   ij",
     Alignment::UpperRight,
     true,
     {"abcdefgh", "ij"},
     {{40, 100}, {160, 50}}},
    {"ExactFitStaysOnOneLine",
     "abcde fghi",
     Alignment::UpperLeft,
     true,
     {"abcde fghi"},
     {{0, 100}}},
    {"NewLinesBreakAndKeepEmptyLines",
     "one\n\ntwo",
     Alignment::UpperLeft,
     true,
     {"one", "", "two"},
     {{0, 100}, {0, 50}, {0, 0}}},
    {"WithoutWrappingALineRunsPastTheRightEdge",
     "Tap a container",
     Alignment::UpperRight,
     false,
     {"Tap a container"},
     {{-100, 100}}},
    {"LinesThatDoNotFitSpillBothWaysWhenCentred",
     "a\nb\nc\nd",
     Alignment::MiddleCenter,
     true,
     {"a", "b", "c", "d"},
     {{90, 125}, {90, 75}, {90, 25}, {90, -25}}},
    {"MarkupTakesNoRoom",
     "Tap <color=red>a</color> container",
     Alignment::UpperLeft,
     true,
     {"Tap a", "container"},
     {{0, 100}, {0, 50}}},
};

class TextLinesTest : public InterfaceTest,
                      public ::testing::WithParamInterface<std::tuple<LineCase, Vector2>> {
protected:
    // The label sits at (100, 300) and is 200 by 150 reference units, the size that the corners in
    // the table assume.
    TextLinesTest() {
        GameObject& canvas = MakeCanvas("Canvas");
        GameObject& object = Create("label", &canvas.transform());
        Place(object, 100, 300, 200, 150);
        label = &object.AddComponent<Text>();
    }

    Text* label;
};

INSTANTIATE_TEST_SUITE_P(Screens, TextLinesTest,
                         ::testing::Combine(::testing::ValuesIn(kLines),
                                            ::testing::Values(Vector2{1080, 1920},
                                                              Vector2{540, 960})),
                         [](const auto& info) {
                             // Test names must be unique, so the screen width is appended to tell
                             // the two runs of a case apart.
                             return std::string(std::get<0>(info.param).name) + "On" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param).x));
                         });

TEST_P(TextLinesTest, LinesAreWrappedAndAlignedInTheRectangle) {
    const auto& [c, screen] = GetParam();
    // Both screens have the same proportions, so the width alone gives the factor: 1 for 1080 and
    // 0.5 for 540.
    const float scale = screen.x / 1080.0f;
    world.input.SetScreenSize(screen);
    label->text = c.text;
    label->alignment = c.alignment;
    label->wrap = c.wrap;
    Load();
    Step();
    // Stops the test on a wrong count, since the loop below indexes the label's lines by the
    // expected ones.
    ASSERT_EQ(label->lines().size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_EQ(label->LineText(i), c.lines[i]);
        const Rect& box = label->lines()[i].box;
        EXPECT_NEAR(box.x, c.corners[i].x * scale, 1e-3f);
        EXPECT_NEAR(box.y, c.corners[i].y * scale, 1e-3f);
        EXPECT_NEAR(box.height, 50 * scale, 1e-3f);
        // size() counts bytes, which equals glyphs here because the table's strings are plain
        // ASCII. An empty line is expected to have no width but still the full height.
        EXPECT_NEAR(box.width, 20 * scale * static_cast<float>(c.lines[i].size()), 1e-3f);
    }
    // Lines are placed from the rectangle's corner, which is where the front end draws them.
    EXPECT_EQ(label->rectTransform()->screenRect().min(), Vector2(100, 300) * scale);
}

class TextTest : public InterfaceTest {
protected:
    TextTest() {
        GameObject& canvas = MakeCanvas("Canvas");
        GameObject& object = Create("label", &canvas.transform());
        rect = &Place(object, 100, 300, 200, 150);
        label = &object.AddComponent<Text>();
        label->text = "Tap a container";
    }

    // A running total that grows by the glyph count of the text at each layout, so an unchanged
    // total means that the lines were kept.
    int64_t measured() const { return world.fontMetrics.measuredGlyphs(); }

    RectTransform* rect;
    Text* label;
};

TEST_F(TextTest, RunsCarryTheirMarkupColourAndTheRestFollowsTheTextColour) {
    label->text = "Buy <color=#FFFFFF>1.5K</color>?";
    label->color = Color::black;
    Load();
    Step();
    ASSERT_EQ(label->lines().size(), 1u);
    const auto& runs = label->runs();
    ASSERT_EQ(runs.size(), 3u);
    std::vector<std::string> shown;
    // Runs hold offsets into the raw string, tags included, so the text is cut from label->text
    // and not from the line.
    for (const TextRun& run : runs)
        shown.push_back(label->text.substr(run.begin, run.end - run.begin));
    EXPECT_THAT(shown, ElementsAre("Buy ", "1.5K", "?"));
    // "Buy " is 4 glyphs of 20 units, so the next run starts at 80. It is 4 glyphs wide as well,
    // which puts the question mark at 160; the tags between them add nothing.
    EXPECT_EQ(runs[1].position, Vector2(80, 100));
    EXPECT_EQ(runs[1].width, 80);
    EXPECT_EQ(runs[2].position.x, 160);
    EXPECT_EQ(label->RunColor(runs[0]), Color::black);
    EXPECT_EQ(label->RunColor(runs[1]), Color::white);
    // A new colour shows without laying the lines out again.
    uint64_t version = label->layoutVersion();
    label->color = Color(1, 0, 0, 1);
    Step();
    // The run without a colour of its own takes the label's current colour when asked, so the
    // stored runs need no update.
    EXPECT_EQ(label->RunColor(runs[2]), Color(1, 0, 0, 1));
    EXPECT_EQ(label->layoutVersion(), version);
}

TEST_F(TextTest, LinesAreLaidOutAgainOnlyWhenWhatTheyDependOnChanges) {
    Load();
    Step();
    const int64_t first = measured();
    // The 15 characters of the string, spaces included, measured once.
    EXPECT_EQ(first, 15);
    Step(10);
    EXPECT_EQ(measured(), first) << "nothing changed";

    rect->anchoredPosition = {400, 800};
    Step();
    // Line boxes are relative to the rectangle's corner, so a move leaves them valid.
    EXPECT_EQ(measured(), first) << "moved, same size";
    EXPECT_EQ(label->LineText(0), "Tap a");

    label->text = "Pick a colour";
    Step();
    EXPECT_EQ(measured(), first + 13);
    EXPECT_EQ(label->LineText(0), "Pick a");

    rect->sizeDelta = {400, 150};
    Step();
    // Another 13 glyphs for the new width. At 20 units a glyph the text is 260 wide and now fits
    // in 400, hence a single line.
    EXPECT_EQ(measured(), first + 26);
    EXPECT_EQ(label->lines().size(), 1u);

    label->fontSize = 80;
    Step();
    EXPECT_EQ(label->LineText(1), "colour") << "10 glyphs of 40 units a line";
    // Alignment, wrapping and line spacing are changed one at a time with a step after each, so
    // each must cost its own layout of 13 glyphs: 39 together.
    int64_t before = measured();
    label->alignment = Alignment::LowerRight;
    Step();
    label->wrap = false;
    Step();
    label->lineSpacing = 2;
    Step();
    EXPECT_EQ(measured(), before + 39);
    EXPECT_EQ(label->lines().size(), 1u);
    EXPECT_EQ(label->lines()[0].box.height, 200) << "80 × 1.25 × 2";
}

TEST_F(TextTest, AScreenOfAnotherSizeLaysTheLinesOutAgainAtItsScale) {
    Load();
    Step();
    // The second line is "container": 9 glyphs of 20 units, its bottom 100 below the top of a box
    // 150 tall.
    EXPECT_EQ(label->lines()[1].box, (Rect{0, 50, 180, 50}));
    EXPECT_EQ(label->pixelSize(), 40);
    world.input.SetScreenSize({540, 960});
    Step();
    EXPECT_EQ(label->lines()[1].box, (Rect{0, 25, 90, 25}));
    EXPECT_EQ(label->pixelSize(), 20);
    // Two layouts of 15 glyphs, one for each screen size.
    EXPECT_EQ(measured(), 30);
}

TEST_F(TextTest, TextIsHitTestedLikeAnyGraphic) {
    Load();
    Step();
    EXPECT_THAT(NamesAt({150, 350}), ElementsAre("label"));
    // The next query is made without a step in between, so hit testing has to read the flag as it
    // stands.
    label->raycastTarget = false;
    EXPECT_THAT(NamesAt({150, 350}), IsEmpty());
}

TEST_F(TextTest, BrokenUtf8AndOddCharactersNeverBreakTheLayout) {
    // FF cannot occur in UTF-8, and the final C3 announces a second byte that does not follow, so
    // decoding must stop at the end of the string.
    label->text = std::string("caf\xC3\xA9 \xE2\x82\xAC\xFF\xC3");
    Load();
    Step();
    // c a f é, space, €, and a replacement glyph for each broken byte: 8 glyphs.
    EXPECT_EQ(measured(), 8);
    ASSERT_EQ(label->lines().size(), 1u);
    EXPECT_EQ(label->lines()[0].box.width, 8 * 20);
}

TEST(TextWithoutFontTest, KeepsItsStringAndLaysOutNoLines) {
    // Built by hand because the font metrics have to be cleared before the Runtime is constructed.
    // Locals are destroyed in reverse order, so the world and the platform outlive the runtime
    // that was given them.
    TestPlatform world;
    Platform platform = world.platform;
    platform.fontMetrics = nullptr;
    Runtime runtime(platform);
    Runtime::Scope scope(runtime);
    GameObject& canvas = runtime.scene().CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& object = runtime.scene().CreateObject("label", &canvas.transform());
    object.AddComponent<RectTransform>();
    Text& label = object.AddComponent<Text>();
    label.text = "Tap a container";
    runtime.Load();
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(label.text, "Tap a container");
    // Without metrics nothing can be measured, so the step must pass over the label and leave it
    // without lines or runs.
    EXPECT_THAT(label.lines(), IsEmpty());
    EXPECT_THAT(label.runs(), IsEmpty());
}

}  // namespace
}  // namespace tarnwick
