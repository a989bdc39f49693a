/*
 * Places children with the vertical, horizontal and grid layout groups and compares their screen
 * rectangles. The fixture builds a canvas holding one group; a test adds a layout component to it,
 * fills it through Child, and calls Run to load and lay out, after which a changed setting needs
 * just another Step. Rectangles are measured from the screen's bottom-left with y upward, so the
 * first child of a column has the highest y. Padding reads left, right, top, bottom.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/InterfaceTest.h"

namespace tarnwick {
namespace {

// A group 400 × 1000 with its bottom-left corner at (100, 400) and children of three sizes; on
// the reference screen a pixel is a reference unit.
class LayoutGroupTest : public InterfaceTest {
protected:
    LayoutGroupTest() {
        canvas = &MakeCanvas("Canvas");
        group = &Create("group", &canvas->transform());
        groupRect = &Place(*group, 100, 400, 400, 1000);
    }

    RectTransform& Child(const std::string& name, float width, float height) {
        GameObject& child = Create(name, &group->transform());
        RectTransform& rect = child.AddComponent<RectTransform>();
        rect.sizeDelta = {width, height};
        children.push_back(&rect);
        return rect;
    }

    void ThreeChildren() {
        Child("a", 100, 50);
        Child("b", 200, 60);
        Child("c", 150, 40);
    }

    std::vector<Rect> Placed() const {
        std::vector<Rect> placed;
        for (RectTransform* child : children)
            placed.push_back(child->screenRect());
        return placed;
    }

    void Run() {
        Load();
        Step();
    }

    GameObject* canvas;
    GameObject* group;
    RectTransform* groupRect;
    // In order of creation, so an index keeps naming the same child after it is switched off or
    // moved to another parent.
    std::vector<RectTransform*> children;
};

using ::testing::ElementsAre;

TEST_F(LayoutGroupTest, AColumnStacksChildrenDownFromThePaddedTopLeft) {
    auto& column = group->AddComponent<VerticalLayoutGroup>();
    // The column starts at 1400 - 20 = 1380, so a's bottom is 1330, b's 1330 - 5 - 60 = 1265 and
    // c's 1265 - 5 - 40 = 1220.
    column.padding = {10, 0, 20, 0};
    column.spacing = 5;
    ThreeChildren();
    Run();
    EXPECT_THAT(Placed(), ElementsAre(Rect{110, 1330, 100, 50}, Rect{110, 1265, 200, 60},
                                      Rect{110, 1220, 150, 40}));
}

TEST_F(LayoutGroupTest, ChildAlignmentPlacesTheBlockAndEachChildAcross) {
    auto& column = group->AddComponent<VerticalLayoutGroup>();
    column.padding = {10, 30, 20, 40};
    column.spacing = 10;
    // Built up from the bottom padding: c at 440, b at 440 + 40 + 10 = 490, a at 490 + 60 + 10 =
    // 560. The right edges meet at 500 - 30 = 470.
    column.childAlignment = Alignment::LowerRight;
    ThreeChildren();
    Run();
    // The block is 170 tall and sits on the bottom padding; each child on the right padding.
    EXPECT_THAT(Placed(), ElementsAre(Rect{370, 560, 100, 50}, Rect{270, 490, 200, 60},
                                      Rect{320, 440, 150, 40}));
    column.childAlignment = Alignment::MiddleCenter;
    Step();
    // Inner space 360 × 940 from (110, 440): the block's top is 385 below the inner top.
    EXPECT_THAT(Placed(), ElementsAre(Rect{240, 945, 100, 50}, Rect{190, 875, 200, 60},
                                      Rect{215, 825, 150, 40}));
}

TEST_F(LayoutGroupTest, ExpandingChildrenShareTheLengthAndFillTheWidth) {
    auto& column = group->AddComponent<VerticalLayoutGroup>();
    column.padding = {10, 10, 0, 0};
    column.spacing = 20;
    column.childForceExpandWidth = true;
    // Expanding replaces the children's own sizes: each gets (1000 - 2 x 20) / 3 = 320 of height
    // and 400 - 20 = 380 of width.
    column.childForceExpandHeight = true;
    ThreeChildren();
    Run();
    EXPECT_THAT(Placed(), ElementsAre(Rect{110, 1080, 380, 320}, Rect{110, 740, 380, 320},
                                      Rect{110, 400, 380, 320}));
}

TEST_F(LayoutGroupTest, ARowStacksChildrenToTheRight) {
    auto& row = group->AddComponent<HorizontalLayoutGroup>();
    row.padding = {10, 0, 20, 0};
    row.spacing = 5;
    row.childAlignment = Alignment::MiddleLeft;
    // Resizing keeps the corner at (100, 400), so the inner band runs from 400 to 480 and its
    // middle is 440.
    groupRect->sizeDelta = {600, 100};
    ThreeChildren();
    Run();
    // Inner height 80 from the top padding down: children centred across it.
    EXPECT_THAT(Placed(), ElementsAre(Rect{110, 415, 100, 50}, Rect{215, 410, 200, 60},
                                      Rect{420, 420, 150, 40}));
}

TEST_F(LayoutGroupTest, InactiveChildrenAreSkippedAndTheRestCloseUp) {
    auto& column = group->AddComponent<VerticalLayoutGroup>();
    ThreeChildren();
    children[1]->gameObject().SetActive(false);
    Run();
    EXPECT_EQ(children[2]->screenRect(), (Rect{100, 1310, 150, 40}));
    children[1]->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(children[2]->screenRect(), (Rect{100, 1250, 150, 40}));
    // With a gone, a running column would lift c to 1400 - 60 - 40 = 1300. The column is switched
    // off before the step, so 1250 shows that nothing was placed again.
    children[0]->transform().SetParent(&canvas->transform(), false);
    column.SetEnabled(false);
    Step();
    EXPECT_EQ(children[2]->screenRect(), (Rect{100, 1250, 150, 40}))
        << "a switched-off group leaves its children where it put them";
}

TEST_F(LayoutGroupTest, AGridFillsRowsOfAsManyCellsAsFit) {
    auto& grid = group->AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 100};
    grid.spacing = {10, 10};
    for (int i = 0; i < 7; ++i)
        Child("cell " + std::to_string(i), 30, 30);
    Run();
    std::vector<Rect> placed = Placed();
    // Three cells and two gaps take 320; a fourth would need 430.
    EXPECT_EQ(grid.ColumnsFor(400), 3);
    EXPECT_EQ(placed[0], (Rect{100, 1300, 100, 100}));
    EXPECT_EQ(placed[2], (Rect{320, 1300, 100, 100}));
    EXPECT_EQ(placed[3], (Rect{100, 1190, 100, 100}));
    EXPECT_EQ(placed[6], (Rect{100, 1080, 100, 100}));

    grid.constraintCount = 2;
    grid.childAlignment = Alignment::UpperCenter;
    Step();
    placed = Placed();
    // Two columns 210 wide, centred in 400.
    EXPECT_EQ(placed[1], (Rect{305, 1300, 100, 100}));
    // Index 6 now opens the fourth row: 1300 - 3 x 110 = 970.
    EXPECT_EQ(placed[6], (Rect{195, 970, 100, 100}));
}

TEST_F(LayoutGroupTest, FittingTheContentResizesTheGroupAlongItsStack) {
    // A list's content: stretched across the top of its parent, as tall as its children.
    groupRect->anchorMin = {0, 1};
    groupRect->anchorMax = {1, 1};
    // With the pivot on the top edge, a change of height moves just the bottom.
    groupRect->pivot = {0.5f, 1};
    groupRect->anchoredPosition = Vector2::zero;
    groupRect->sizeDelta = Vector2::zero;
    auto& column = group->AddComponent<VerticalLayoutGroup>();
    column.fitContent = true;
    column.spacing = 10;
    column.padding = {0, 0, 5, 15};
    ThreeChildren();
    Run();
    // The height is 150 of children, 20 of spacing and 20 of padding; the copy made below adds 50
    // + 10, giving 250.
    EXPECT_EQ(groupRect->screenRect(), (Rect{0, 1920 - 190, 1080, 190}));
    EXPECT_EQ(children[2]->screenRect(), (Rect{0, 1745, 150, 40}));

    // A new child is in place, and the group tall enough, in the frame it arrives.
    runtime.scene().Instantiate(children[0]->gameObject(), &group->transform());
    Step();
    EXPECT_EQ(groupRect->screenRect().height, 250);
}

TEST_F(LayoutGroupTest, AFittedGridGrowsByRows) {
    groupRect->anchorMin = groupRect->anchorMax = groupRect->pivot = {0, 1};
    groupRect->anchoredPosition = Vector2::zero;
    auto& grid = group->AddComponent<GridLayoutGroup>();
    grid.fitContent = true;
    grid.cellSize = {100, 100};
    grid.constraintCount = 4;
    for (int i = 0; i < 9; ++i)
        Child("cell", 10, 10);
    Run();
    // Nine cells in four columns fill three rows of 100, and the group shrinks from 1000 to that.
    EXPECT_EQ(groupRect->screenRect().height, 300);
    EXPECT_EQ(groupRect->screenRect().width, 400) << "a grid fits its height only";
}

// A row stretched across the screen as a scrolling list's content: short, it keeps the width
// its anchors give it and holds its children in its middle; long, it is as wide as they are,
// from its left edge.
TEST_F(LayoutGroupTest, AFittedRowNeverShrinksBelowItsAnchors) {
    groupRect->anchorMin = {0, 0};
    groupRect->anchorMax = {1, 0};
    groupRect->pivot = {0, 0};
    groupRect->anchoredPosition = Vector2::zero;
    groupRect->sizeDelta = {0, 200};
    auto& row = group->AddComponent<HorizontalLayoutGroup>();
    row.fitContent = true;
    row.spacing = 20;
    row.childAlignment = Alignment::MiddleCenter;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    Child("a", 100, 100);
    Child("b", 100, 100);
    Run();
    // Two children and the gap take 220, less than the anchors' 1080, so the block starts at (1080
    // - 220) / 2 = 430.
    EXPECT_EQ(groupRect->screenRect(), (Rect{0, 0, 1080, 200}));
    EXPECT_THAT(Placed(), ElementsAre(Rect{430, 50, 100, 100}, Rect{550, 50, 100, 100}));
    for (int i = 0; i < 10; ++i)
        Child("more", 100, 100);
    Step();
    // Twelve children and eleven gaps make 1200 + 220 = 1420; the pivot at the left edge sends the
    // growth to the right.
    EXPECT_EQ(groupRect->screenRect(), (Rect{0, 0, 1420, 200}));
    EXPECT_EQ(children.front()->screenRect().x, 0);
}

TEST_F(LayoutGroupTest, OnAHalfSizeScreenEverythingScales) {
    // At half scale the group's top is 700, so a's bottom is 700 - 10 - 25 = 665 and b's 665 - 2.5
    // - 30 = 632.5, unrounded.
    world.input.SetScreenSize({540, 960});
    auto& column = group->AddComponent<VerticalLayoutGroup>();
    column.padding = {10, 0, 20, 0};
    column.spacing = 5;
    ThreeChildren();
    Run();
    EXPECT_THAT(Placed(), ElementsAre(Rect{55, 665, 50, 25}, Rect{55, 632.5f, 100, 30},
                                      Rect{55, 610, 75, 20}));
}

}  // namespace
}  // namespace tarnwick
