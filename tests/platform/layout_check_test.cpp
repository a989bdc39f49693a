/*
 * Builds small screens and compares the faults LayoutCheck reports on them. Label, Panel and
 * ButtonAt add objects under the canvas, and the order of those calls matters, because what is
 * made later is drawn over what was made earlier. Faults lays the screen out, runs one check and
 * returns a fresh list, so a test can change the screen and check again. Rectangles are left,
 * bottom, width and height, a child's measured from its parent's bottom-left corner; a text is
 * reported by the extent of its letters.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/RaycastBlocker.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "support/InterfaceTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

using Check = void (*)(Runtime&, std::vector<std::string>&);

// A screen of the 1080 x 1920 reference size, so reference units are pixels. The fixed-width
// font's glyphs are half their size wide, and their ink is 0.8 of the size tall in the middle
// of a line 1.25 sizes tall: a label of size 80 at the top of its rectangle has its letters 40
// wide each, from 18 to 82 below the rectangle's top.
class LayoutCheckTest : public InterfaceTest {
protected:
    LayoutCheckTest() { Place(canvas, 0, 0, 1080, 1920); }

    Text& Label(const std::string& name, float x, float y, float width, float height,
                std::string words, float size = 80, GameObject* parent = nullptr) {
        GameObject& object = Create(name, &(parent != nullptr ? *parent : canvas).transform());
        Place(object, x, y, width, height);
        Text& text = object.AddComponent<Text>();
        text.text = std::move(words);
        text.fontSize = size;
        // Keeps the words on one line, so a label too long for its rectangle runs out of its side
        // instead of growing downward.
        text.wrap = false;
        return text;
    }

    Image& Panel(const std::string& name, float x, float y, float width, float height,
                 GameObject* parent = nullptr) {
        Image& image = MakeImage(name, parent != nullptr ? *parent : canvas, x, y, width, height);
        // Marks the missing sprite as intended; without it the Pictures check would report the
        // panel.
        image.flat = true;
        return image;
    }

    Button& ButtonAt(const std::string& name, float x, float y, float width, float height) {
        Image& face = Panel(name, x, y, width, height);
        return face.gameObject().AddComponent<Button>();
    }

    // The screen laid out (loaded the first time), then checked.
    std::vector<std::string> Faults(Check check) {
        if (!loaded_) Load();
        loaded_ = true;
        Step();
        std::vector<std::string> faults;
        check(runtime, faults);
        return faults;
    }

    GameObject& canvas = MakeCanvas("Canvas");

private:
    bool loaded_ = false;
};

// Hint's glyphs are 30 wide, so its 8 characters span 240 from x 200. Its line is 75 tall and its
// ink 48, leaving 13.5 above: from the top at 1590 the ink ends at 1528.5, reported as 1528. That
// crosses Title's letters, 100 to 340 across and 1518 to 1582 up.
TEST_F(LayoutCheckTest, TextsWhoseLettersCrossAreNamedWithTheirRectangles) {
    Label("Title", 100, 1500, 600, 100, "GARAGE");
    Label("Hint", 200, 1490, 600, 100, "Tap here", 60);
    EXPECT_THAT(Faults(&LayoutCheck::TextsApart),
                ElementsAre("texts overlap: 'Canvas/Hint' (200, 1528, 240 x 48) 'Tap here' over "
                            "'Canvas/Title' (100, 1518, 240 x 64) 'GARAGE'"));
}

// The letters do cross: Price covers 100 to 220 by 1018 to 1082, Question 110 to 310 by 1008 to
// 1072. The see-through panel made between them is what clears the fault.
TEST_F(LayoutCheckTest, ADialogsTextOverTheDimmedScreenBehindItIsNoOverlap) {
    Label("Price", 100, 1000, 600, 100, "172");
    Panel("Dim", 0, 0, 1080, 1920).color = {0, 0, 0, 0.5f};
    Label("Question", 110, 990, 600, 100, "QUIT?");
    EXPECT_THAT(Faults(&LayoutCheck::TextsApart), IsEmpty());
}

// Shop's four letters are 160 wide. At (300, 1530) they cover 300 to 460 by 1548 to 1612, crossing
// GARAGE by 40 x 34. At (100, 1420) the line box reaches 1520, past the bottom of GARAGE's
// rectangle at 1500, but the letters stop at 1502, short of 1518.
TEST_F(LayoutCheckTest, TextsThatOnlySeemToMeetAreNoFault) {
    struct Case {
        const char* name;
        float x, y;
        std::string words;
        float alpha;
        bool opaquePanelOver;
        bool fault;
    };
    // Against "GARAGE" at (100, 1500) in a rectangle 100 tall: letters 100 to 340 across,
    // 1518 to 1582 up.
    const Case cases[] = {
        {"letters cross", 300, 1530, "Shop", 1, false, true},
        {"line boxes meet, letters do not", 100, 1420, "Shop", 1, false, false},
        {"a shadow a few pixels off", 103, 1497, "GARAGE", 1, false, false},
        {"the same words further off", 130, 1530, "GARAGE", 1, false, true},
        {"see-through", 300, 1530, "Shop", 0, false, false},
        {"under an opaque panel", 300, 1530, "Shop", 1, true, false},
    };
    // One screen per case, shown one at a time.
    std::vector<Canvas*> screens;
    for (const Case& c : cases) {
        GameObject& screen = MakeCanvas(c.name);
        Place(screen, 0, 0, 1080, 1920);
        Label("Title", 100, 1500, 600, 100, "GARAGE", 80, &screen);
        Label("Other", c.x, c.y, 600, 100, c.words, 80, &screen).color.a = c.alpha;
        // Made last, so it is drawn over both labels; it hides the whole of Other and leaves no
        // letters to cross.
        if (c.opaquePanelOver) Panel("Panel", c.x, c.y, 400, 100, &screen).color = Color::white;
        screens.push_back(screen.GetComponent<Canvas>());
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        for (Canvas* screen : screens)
            screen->SetEnabled(screen == screens[i]);
        EXPECT_THAT(Faults(&LayoutCheck::TextsApart), SizeIs(cases[i].fault ? 1 : 0));
    }
}

TEST_F(LayoutCheckTest, AnImageOverPartOfATextHidesItsLettersButABackdropOverAllDoesNot) {
    // Draw order decides here. Behind is made before Tab, so it hides nothing; Icon, made after
    // it, covers 80 to 125 across and so part of the first letter.
    Panel("Behind", 90, 1490, 500, 120);
    Label("Tab", 100, 1500, 600, 100, "DECAL");
    Label("Balance", 100, 1000, 600, 100, "417");
    Panel("Icon", 80, 1520, 45, 45);
    // A dialog over the dimmed screen may stand over part of what lies behind it.
    Panel("Dim", 0, 0, 1080, 1920).color = {0, 0, 0, 0.5f};
    // Covers Balance's letters from x 150 of their 100 to 220, which would be a fault if Dim did
    // not come between.
    Panel("Dialog", 150, 900, 500, 400);
    Label("Question", 320, 1150, 300, 100, "QUIT?");
    EXPECT_THAT(Faults(&LayoutCheck::TextsUncovered),
                ElementsAre("image over a text: 'Canvas/Icon' (80, 1520, 45 x 45) over "
                            "'Canvas/Tab' (100, 1518, 200 x 64) 'DECAL'"));
}

TEST_F(LayoutCheckTest, ATextPastItsRectangleOrTheScreenIsNamed) {
    Label("Fits", 100, 1500, 400, 100, "SOLD");
    Label("Too Long", 100, 1200, 200, 100, "Racing Green");
    // Letters start 18 and end 82 below the top at 950, so they span 932 down to 868 and pass the
    // bottom edge at 900.
    Label("Short", 100, 900, 400, 50, "Tall");
    // Its 80 of letters fit its own rectangle but reach x 1130 on a screen 1080 wide, so just the
    // screen fault is reported.
    Label("Off Screen", 1050, 600, 200, 100, "Go");
    EXPECT_THAT(Faults(&LayoutCheck::TextsInside),
                ElementsAre("text runs past its rectangle: 'Canvas/Too Long' (100, 1218, 480 x "
                            "64) 'Racing Green' in 'Canvas/Too Long' (100, 1200, 200 x 100)",
                            // Its line is taller than the rectangle: the letters stick out
                            // above and below.
                            "text runs past its rectangle: 'Canvas/Short' (100, 868, 160 x 64) "
                            "'Tall' in 'Canvas/Short' (100, 900, 400 x 50)",
                            "text runs past the screen: 'Canvas/Off Screen' (1050, 618, 80 x 64) "
                            "'Go'"));
}

TEST_F(LayoutCheckTest, OnlyCharactersThatShowAreLookedUpOnceEach) {
    // The font lacks both characters, but the opening bracket of Rating's colour tags is not
    // drawn, and Hidden is fully transparent. The star shows twice in Rating and is still reported
    // once.
    world.fontMetrics.missing = U"<\u2605";
    Label("Rating", 100, 1500, 900, 100, "<color=#ff0000>\u2605</color> best \u2605");
    Label("Hidden", 100, 1200, 900, 100, "\u2605").color.a = 0;
    EXPECT_THAT(Faults(&LayoutCheck::Glyphs),
                ElementsAre(HasSubstr("no glyph for U+2605 in the font: 'Canvas/Rating'")));
}

TEST_F(LayoutCheckTest, AnImageThatShowsNeedsAPictureOrTheFlatMark) {
    Texture texture("Picture", 2, 2, std::vector<uint8_t>(16, 255));
    Sprite picture("Picture", &texture, {0, 0, 2, 2});
    Sprite outline("Outline", nullptr, {0, 0, 2, 2});
    Material swatch("Swatch", "Paint");
    MakeImage("Missing", canvas, 0, 1800, 100, 100);
    Panel("Band", 0, 1600, 100, 100);
    MakeImage("Pictured", canvas, 0, 1400, 100, 100).sprite = &picture;
    // A sprite without a texture counts as no picture, while the material on Swatch below counts
    // as one.
    MakeImage("Outline Only", canvas, 0, 1200, 100, 100).sprite = &outline;
    MakeImage("Swatch", canvas, 0, 1000, 100, 100).material = &swatch;
    MakeImage("Clear", canvas, 0, 800, 100, 100).color.a = 0;
    MakeImage("Off Screen", canvas, 1200, 800, 100, 100);
    MakeImage("Covered", canvas, 0, 600, 100, 100);
    Panel("Cover", 0, 590, 120, 120);
    EXPECT_THAT(Faults(&LayoutCheck::Pictures),
                ElementsAre("image without a picture, not marked flat: 'Canvas/Missing' (0, "
                            "1800, 100 x 100)",
                            "image without a picture, not marked flat: 'Canvas/Outline Only' "
                            "(0, 1200, 100 x 100)"));
}

// A list of two items in a view 400 tall: the second lies below the view, and since nothing
// clips the list it is drawn over what lies there.
TEST_F(LayoutCheckTest, AListItemOutsideItsScrollViewIsNamedOnceForAllItsParts) {
    GameObject& view = Panel("View", 100, 1000, 400, 400).gameObject();
    GameObject& content = Create("Content", &view.transform());
    Place(content, 0, 0, 400, 400);
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.content = content.GetComponent<RectTransform>();
    Panel("Inside", 20, 220, 360, 160, &content);
    // Lands at 1000 - 100 = 900 and reaches 1060, so 100 of its height hangs below the view.
    // Name's letters hang out there too but are not listed separately, because their parent is
    // already reported.
    GameObject& below = Panel("Below", 20, -100, 360, 160, &content).gameObject();
    Label("Name", 10, 10, 300, 100, "Tiger", 80, &below);
    EXPECT_THAT(Faults(&LayoutCheck::InsideScrollViews),
                ElementsAre("shows outside its scroll view: 'Canvas/View/Content/Below' (120, "
                            "900, 360 x 160) past 'Canvas/View' (100, 1000, 400 x 400)"));
}

TEST_F(LayoutCheckTest, AButtonThePlayerCanTapMustBeOnTheScreenAndTakeATapAtItsCentre) {
    ButtonAt("Free", 100, 1700, 200, 100);
    ButtonAt("Shop", 100, 1500, 200, 100);
    // Reaches from 1520 to 1620 and so over Shop's centre at (200, 1550), where a tap would land
    // on the band.
    Panel("Band", 0, 1520, 1080, 100);
    ButtonAt("Half Off", 1000, 1300, 200, 100);
    ButtonAt("Locked", 100, 1100, 200, 100).interactable = false;
    Panel("Over Locked", 100, 1100, 200, 100).color.a = 0.5f;
    EXPECT_THAT(Faults(&LayoutCheck::Buttons),
                ElementsAre("button covered at its centre: 'Canvas/Shop' (100, 1500, 200 x 100) "
                            "under 'Canvas/Band' (0, 1520, 1080 x 100)",
                            "button off the screen: 'Canvas/Half Off' (1000, 1300, 200 x 100)"));
}

TEST_F(LayoutCheckTest, TwoButtonsThatMeetAreNamedButButtonsSideBySideAreNot) {
    ButtonAt("Tile", 100, 1000, 300, 400);
    // Shares 60 x 50 with Tile, above 1350 and below 1400. Neither centre is covered, (360, 1410)
    // and (250, 1200), so the overlap is the sole fault. Next Tile starts at x 400, exactly where
    // Tile ends, and touching edges do not count.
    ButtonAt("Arrow", 330, 1350, 60, 120);
    ButtonAt("Next Tile", 400, 1000, 300, 400);
    EXPECT_THAT(Faults(&LayoutCheck::Buttons),
                ElementsAre("buttons overlap: 'Canvas/Arrow' (330, 1350, 60 x 120) and "
                            "'Canvas/Tile' (100, 1000, 300 x 400)"));
}

TEST_F(LayoutCheckTest, ButtonsBeneathADialogsBackdropWaitButAnUnseenBlockerCoversThem) {
    ButtonAt("Back", 100, 1700, 200, 100);
    GameObject& popup = MakeCanvas("Popup", 5);
    Place(popup, 0, 0, 1080, 1920);
    Panel("Dim", 0, 0, 1080, 1920, &popup).color = {0, 0, 0, 0.6f};
    GameObject& door = MakeCanvas("Door", 9);
    Place(door, 0, 0, 1080, 1920);
    GameObject& blocker = Create("Blocker", &door.transform());
    Place(blocker, 0, 0, 1080, 1920);
    // Draws nothing yet still catches taps. Unlike the popup's visible backdrop, which lets Back
    // wait without a fault, an unseen cover is reported.
    blocker.AddComponent<RaycastBlocker>();
    door.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_THAT(Faults(&LayoutCheck::Buttons), IsEmpty());

    popup.GetComponent<Canvas>()->SetEnabled(false);
    door.GetComponent<Canvas>()->SetEnabled(true);
    EXPECT_THAT(Faults(&LayoutCheck::Buttons),
                ElementsAre("button covered at its centre: 'Canvas/Back' (100, 1700, 200 x 100) "
                            "under 'Door/Blocker' (0, 0, 1080 x 1920)"));
}

TEST_F(LayoutCheckTest, AButtonScrolledOutOfItsViewIsNotThereToTap) {
    GameObject& view = Panel("View", 100, 1000, 400, 400).gameObject();
    GameObject& content = Create("Content", &view.transform());
    Place(content, 0, 0, 400, 400);
    view.AddComponent<ScrollRect>().content = content.GetComponent<RectTransform>();
    // Lands at y 1000 - 1200 = -200, below the view and the screen alike. Being wholly outside its
    // scroll view, it counts as scrolled away, not as a button off the screen.
    Image& tile = Panel("Tile", 20, -1200, 200, 100, &content);
    tile.gameObject().AddComponent<Button>();
    EXPECT_THAT(Faults(&LayoutCheck::Buttons), IsEmpty());
}

// With a mask on the view, its list shows only within it: a tile half past the view's bottom,
// which is near the screen's, shows (and takes taps) only where the view does, and is no fault;
// without the mask the same tile spills past the view and off the screen.
TEST_F(LayoutCheckTest, AMaskedViewsListShowsOnlyWithinTheView) {
    GameObject& view = Panel("View", 100, 20, 400, 400).gameObject();
    RectMask& mask = view.AddComponent<RectMask>();
    GameObject& content = Create("Content", &view.transform());
    Place(content, 0, 0, 400, 400);
    view.AddComponent<ScrollRect>().content = content.GetComponent<RectTransform>();
    // Lands at (120, -20) and reaches up to 80. The mask cuts it at the view's bottom, 20, leaving
    // 20 to 80, which is on the screen.
    Panel("Tile", 20, -40, 200, 100, &content).gameObject().AddComponent<Button>();
    EXPECT_THAT(Faults(&LayoutCheck::InsideScrollViews), IsEmpty());
    EXPECT_THAT(Faults(&LayoutCheck::Buttons), IsEmpty());
    mask.SetEnabled(false);
    EXPECT_THAT(
        Faults(&LayoutCheck::InsideScrollViews),
        ElementsAre(HasSubstr("shows outside its scroll view: 'Canvas/View/Content/Tile'")));
    EXPECT_THAT(Faults(&LayoutCheck::Buttons),
                ElementsAre("button off the screen: 'Canvas/View/Content/Tile' (120, -20, 200 x "
                            "100)"));
}

}  // namespace
}  // namespace tarnwick
