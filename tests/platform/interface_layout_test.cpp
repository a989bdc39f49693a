/*
 * Checks how anchors, pivots, sizes and scale turn into rectangles on the screen. Positions and
 * sizes are given in reference units, the canvas scale is the screen width divided by 1080, and
 * screenRect reports pixels with the origin at the bottom left. A layout pass in Step computes the
 * rectangles from parent to child, so a later change shows only after another Step. The
 * parameterized fixture lays out the same four widgets on three screens, and the remaining tests
 * cover single rules.
 */
#include <string>

#include <gmock/gmock.h>

#include "support/InterfaceTest.h"

namespace tarnwick {
namespace {

// Widgets of the reference layout, placed on three screens. Sizes are in reference units
// (1080 wide); the expected rectangles are in pixels of each screen.
struct ScreenCase {
    const char* name;
    Vector2 screen;
    Rect corner;
    Rect bottomBar;
    Rect pivotedAtCentre;
    Rect insetInBar;
    Vector2 canvasSize;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr float k = 16.0f / 9.0f;  // pixels per unit on a 1920-wide screen

// The landscape row is written with k because 16/9 has no exact float. Its canvas is still 1080
// units wide but only 1080 / k = 607.5 units high.
const ScreenCase kScreens[] = {
    {"Reference1080x1920",
     {1080, 1920},
     {860, 1790, 200, 100},
     {50, 40, 980, 150},
     {550, 780, 300, 200},
     {60, 50, 960, 130},
     {1080, 1920}},
    {"Half540x960",
     {540, 960},
     {430, 895, 100, 50},
     {25, 20, 490, 75},
     {275, 390, 150, 100},
     {30, 25, 480, 65},
     {1080, 1920}},
    {"Landscape1920x1080",
     {1920, 1080},
     {1920 - 220 * k, 1080 - 130 * k, 200 * k, 100 * k},
     {50 * k, 40 * k, 1920 - 100 * k, 150 * k},
     {960 + 10 * k, 540 + 20 * k - 200 * k, 300 * k, 200 * k},
     {60 * k, 50 * k, 1920 - 120 * k, 130 * k},
     {1080, 607.5f}},
};

// Compares with a small tolerance, since the scaled values carry rounding error; the trace names
// the widget that failed.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class LayoutOnScreenTest : public InterfaceTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    LayoutOnScreenTest() {
        GameObject& canvas = MakeCanvas("Canvas");

        corner = &Create("corner", &canvas.transform()).AddComponent<RectTransform>();
        // Anchored and pivoted at the top right, so the offset moves its top-right corner: on the
        // reference screen that is (1060, 1890), and taking off 200 × 100 gives (860, 1790).
        corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
        corner->anchoredPosition = {-20, -30};
        corner->sizeDelta = {200, 100};

        bar = &Create("bar", &canvas.transform()).AddComponent<RectTransform>();
        bar->anchorMin = {0, 0};
        bar->anchorMax = {1, 0};
        bar->pivot = {0.5f, 0};
        bar->anchoredPosition = {0, 40};
        // Between stretched anchors sizeDelta is added to the anchored span: 1080 - 100 = 980
        // wide, centred, so x starts at 50. The vertical anchors coincide, so 150 is the plain
        // height.
        bar->sizeDelta = {-100, 150};

        centre = &Create("centre", &canvas.transform()).AddComponent<RectTransform>();
        // The default anchors are at the parent's centre. The pivot is the top-left corner, placed
        // at (540 + 10, 960 + 20), so the bottom edge is at 980 - 200 = 780.
        centre->pivot = {0, 1};
        centre->anchoredPosition = {10, 20};
        centre->sizeDelta = {300, 200};

        inset = &Create("inset", &bar->transform()).AddComponent<RectTransform>();
        inset->anchorMin = {0, 0};
        inset->anchorMax = {1, 1};
        // Stretched over the bar and 20 units smaller each way, which leaves a margin of 10 on
        // every side: 50 + 10 = 60 and 980 - 20 = 960.
        inset->sizeDelta = {-20, -20};
        canvasRect = canvas.GetComponent<RectTransform>();
    }

    RectTransform* corner;
    RectTransform* bar;
    RectTransform* centre;
    RectTransform* inset;
    RectTransform* canvasRect;
};

INSTANTIATE_TEST_SUITE_P(Screens, LayoutOnScreenTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LayoutOnScreenTest, AnchorsAndPivotPlaceEachRectangleWithTheWidthMatched) {
    const ScreenCase& c = GetParam();
    // Must come before Load and Step, which lay the widgets out for this screen.
    world.input.SetScreenSize(c.screen);
    Load();
    Step();
    ExpectRect(canvasRect->screenRect(), {0, 0, c.screen.x, c.screen.y}, "canvas");
    ExpectRect(corner->screenRect(), c.corner, "corner");
    ExpectRect(bar->screenRect(), c.bottomBar, "bottom bar");
    ExpectRect(centre->screenRect(), c.pivotedAtCentre, "pivoted at centre");
    ExpectRect(inset->screenRect(), c.insetInBar, "inset in bar");
    // size() is in reference units, unlike screenRect(), so the corner stays 200 × 100 on all
    // three screens.
    EXPECT_NEAR(canvasRect->size().x, c.canvasSize.x, 1e-3f);
    EXPECT_NEAR(canvasRect->size().y, c.canvasSize.y, 1e-3f);
    EXPECT_NEAR(corner->size().x, 200, 1e-3f);
    EXPECT_NEAR(corner->size().y, 100, 1e-3f);
}

TEST_F(InterfaceTest, ChildFollowsItsParentInTheSameFrameWhateverTheOrderTheyJoined) {
    GameObject& canvas = MakeCanvas("Canvas");
    // The child exists (and joins the layout) before its parent does.
    GameObject& child = Create("child");
    RectTransform& childRect = Place(child, 10, 10, 50, 50);
    GameObject& panel = Create("panel", &canvas.transform());
    RectTransform& panelRect = Place(panel, 100, 100, 400, 400);
    // Passing false keeps the local placement, so the child's (10, 10) now counts from the panel's
    // corner and gives 110 on the screen.
    child.transform().SetParent(&panel.transform(), false);
    Load();
    Step();
    EXPECT_EQ(childRect.screenRect(), (Rect{110, 110, 50, 50}));

    panelRect.anchoredPosition = {300, 100};
    Step();
    EXPECT_EQ(panelRect.screenRect(), (Rect{300, 100, 400, 400}));
    EXPECT_EQ(childRect.screenRect(), (Rect{310, 110, 50, 50}));
}

// A panel's own scale (a pop-in, a door closing downwards) grows or shrinks it about its pivot,
// and its children with it.
TEST_F(InterfaceTest, AnObjectsScaleShrinksItAboutItsPivotAndEverythingInsideIt) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = Create("panel", &canvas.transform());
    RectTransform& panelRect = Place(panel, 100, 100, 400, 200);
    panelRect.pivot = {0.5f, 0.5f};
    // Moving the pivot to the centre needs a new position to keep the same rectangle: 300 - 400 /
    // 2 = 100 and 200 - 200 / 2 = 100.
    panelRect.anchoredPosition = {300, 200};
    GameObject& badge = Create("badge", &panel.transform());
    RectTransform& badgeRect = Place(badge, 20, 10, 100, 50);
    Load();
    Step();
    EXPECT_EQ(badgeRect.screenRect(), (Rect{120, 110, 100, 50}));
    // Halved about the pivot at (300, 200), the panel starts at (200, 150). The badge's offset of
    // (20, 10) halves as well, giving (210, 155).
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    Step();
    EXPECT_EQ(panelRect.screenRect(), (Rect{200, 150, 200, 100}));
    EXPECT_EQ(badgeRect.screenRect(), (Rect{210, 155, 50, 25}));
    // Closed to nothing along one axis: the panel and what it holds have no height.
    panel.transform().SetLocalScale({1, 0, 1});
    Step();
    EXPECT_EQ(panelRect.screenRect().height, 0.0f);
    EXPECT_EQ(badgeRect.screenRect().height, 0.0f);
    // The point lies right on the collapsed line at y 200, and edges normally count, but a
    // rectangle without height must contain nothing.
    EXPECT_FALSE(badgeRect.Contains({150, 200}));
}

TEST_F(InterfaceTest, LayoutIsWhatTheLastFrameShowedAndANewRectangleIsPlacedWhenAsked) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = Create("panel", &canvas.transform());
    RectTransform& rect = Place(panel, 100, 100, 200, 200);
    // Not laid out yet: worked out on asking.
    EXPECT_EQ(rect.screenRect(), (Rect{100, 100, 200, 200}));
    Load();
    Step();
    rect.anchoredPosition = {500, 100};
    // Until the next layout the player still sees it where it was.
    EXPECT_TRUE(rect.Contains({150, 150}));
    EXPECT_FALSE(rect.Contains({550, 150}));
    Step();
    EXPECT_FALSE(rect.Contains({150, 150}));
    EXPECT_TRUE(rect.Contains({550, 150}));
    EXPECT_TRUE(rect.Contains({700, 300}));  // edges count
    EXPECT_FALSE(rect.Contains({700.5f, 300}));
    // Fractions of the rectangle from its bottom left: (550 - 500) / 200 = 0.25 and (250 - 100) /
    // 200 = 0.75.
    EXPECT_EQ(rect.NormalizedPoint({550, 250}), Vector2(0.25f, 0.75f));
}

TEST_F(InterfaceTest, CanvasWithoutARectangleStillLaysItsChildrenOnTheScreen) {
    GameObject& canvas = Create("bare canvas");
    canvas.AddComponent<Canvas>();
    GameObject& badge = Create("badge", &canvas.transform());
    RectTransform& rect = badge.AddComponent<RectTransform>();
    // Pinned to the bottom-right corner: 100 units are 50 pixels at half scale, so the left edge
    // is at 540 - 50 = 490.
    rect.anchorMin = rect.anchorMax = {1, 0};
    rect.pivot = {1, 0};
    rect.sizeDelta = {100, 100};
    world.input.SetScreenSize({540, 960});
    Load();
    Step();
    EXPECT_EQ(rect.screenRect(), (Rect{490, 0, 50, 50}));
}

TEST(CanvasScaleTest, WidthIsMatchedToTheReferenceResolution) {
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({1080, 1920}), 1.0f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({540, 960}), 0.5f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({1440, 3200}), 4.0f / 3.0f);
    // 3200 / (4/3) = 2400: the width is fixed at 1080 and the height follows the screen's shape.
    EXPECT_EQ(Canvas::ReferenceSizeFor({1440, 3200}), Vector2(1080, 2400));
    // A screen without a size must yield zero rather than a division by a zero scale.
    EXPECT_EQ(Canvas::ReferenceSizeFor({0, 0}), Vector2::zero);
}

}  // namespace
}  // namespace tarnwick
