/*
 * Plays scripted touches and wheel turns against a scrolling list of buttons, then reads where the
 * content ended up and which tiles were clicked. The fixture builds the list, each test queues a
 * gesture on the shared input and runs frames with Play or Step, and the helpers turn screen
 * rectangles into a scroll distance. Position carries over between gestures of one test, so a
 * later gesture starts from where the previous one left the list. The y axis points up: dragging
 * up reveals lower tiles.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/InterfaceTest.h"

namespace tarnwick {
namespace {

// A list of ten tiles 100 tall in a view 400 × 600 at (100, 200): the content is 1000 tall, so
// it scrolls by up to 400. Each tile is a button that calls its own ListTile. In reference units,
// which are pixels on the reference screen.
class ScrollRectTest : public InterfaceTest {
protected:
    ScrollRectTest() {
        GameObject& canvas = MakeCanvas("Canvas");
        // Covers the whole reference screen behind the view, so a touch beside or above the list
        // still lands on something.
        MakeImage("background", canvas, 0, 0, 1080, 1920);
        Image& view = MakeImage("view", canvas, 100, 200, 400, 600);
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        GameObject& list = Create("content", &view.transform());
        content = &list.AddComponent<RectTransform>();
        // Pinned to the view's top edge and stretched over its width, with the pivot at the top: a
        // change of height moves the bottom edge only. With a zero size delta the width is the
        // view's 400, and the height of 10 × 100 comes from the layout group.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = Vector2::zero;
        auto& column = list.AddComponent<VerticalLayoutGroup>();
        column.fitContent = true;
        column.childForceExpandWidth = true;
        for (int i = 0; i < 10; ++i) {
            GameObject& tile = Create("tile " + std::to_string(i), &list.transform());
            tile.AddComponent<RectTransform>().sizeDelta = {0, 100};
            tile.AddComponent<Image>();
            ListTile& picked = tile.AddComponent<ListTile>();
            tile.AddComponent<Button>().onClick.push_back({&picked, "Pick"});
            tiles.push_back(&picked);
        }
        scroll->content = content;
        // Touches come once the list has been shown.
        world.input.Hold();
    }

    // How far the content has been scrolled up from its top position.
    float Scrolled() const { return content->screenRect().max().y - 800.0f * scale(); }
    float TileTop(int i) const {
        return tiles[i]->gameObject().GetComponent<RectTransform>()->screenRect().max().y;
    }
    // Pixels per reference unit: 1 on a screen 1080 wide, 0.5 on one 540 wide. Scrolled and
    // TileTop return pixels, so on the small screen a scroll of 300 units reads as 150.
    float scale() const { return world.input.screenSize().x / 1080.0f; }
    // Adds up clicks, not clicked tiles, so a tile clicked twice would count as two.
    int Picks() const {
        int picks = 0;
        for (const ListTile* tile : tiles)
            picks += tile->picked;
        return picks;
    }

    ScrollRect* scroll;
    RectTransform* content;
    std::vector<ListTile*> tiles;
};

TEST_F(ScrollRectTest, TheContentStartsAtTheTopOfTheView) {
    Play();
    // The view's top is at 200 + 600 = 800, and content 1000 tall hanging from it reaches down to
    // -200.
    EXPECT_EQ(content->screenRect(), (Rect{100, -200, 400, 1000}));
    EXPECT_EQ(TileTop(0), 800);
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(ScrollRectTest, ADragMovesTheContentWithTheFingerAndClicksNothing) {
    world.input.Drag({{300, 300}, {300, 450}, {300, 600}}, 12);
    Play();
    // The whole 300 pixels of the drag count, including the first stretch that lies within the
    // drag threshold.
    EXPECT_EQ(Scrolled(), 300);
    EXPECT_EQ(TileTop(3), 800) << "tile 3 now at the top of the view";
    EXPECT_EQ(Picks(), 0);
}

TEST_F(ScrollRectTest, TheContentStopsAtEitherEnd) {
    // The finger travels 1250, but only 1000 - 600 = 400 can be scrolled.
    world.input.Drag({{300, 250}, {300, 1500}}, 10);
    Play();
    EXPECT_EQ(Scrolled(), 400);
    EXPECT_EQ(content->screenRect().y, 200) << "its bottom on the view's bottom";
    world.input.Drag({{300, 700}, {300, 200}, {300, 100}}, 10);
    Step(13);
    EXPECT_EQ(Scrolled(), 0);
    world.input.Drag({{300, 700}, {300, 100}}, 10);
    Step(13);
    EXPECT_EQ(Scrolled(), 0) << "no further than the top";
    EXPECT_EQ(Picks(), 0);
}

TEST_F(ScrollRectTest, AMoveWithinTheThresholdStillClicksTheTile) {
    // The move is about 18 long (10 across, 15 up), just under the threshold of 20, and ends on
    // the same tile.
    world.input.Press({300, 750}).MoveTo({310, 765}, 3).Lift();
    Play();
    EXPECT_EQ(tiles[0]->picked, 1);
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(ScrollRectTest, OnceADragStartsComingBackDoesNotClick) {
    // The finger ends where it began, yet the list does not. Movement is applied piece by piece:
    // the 50 down are lost at the top stop, and the 50 up then count in full.
    world.input.Press({300, 750}).MoveTo({300, 700}, 3).MoveTo({300, 750}, 3).Lift();
    Play();
    EXPECT_EQ(Picks(), 0);
    EXPECT_EQ(Scrolled(), 50) << "held at the top on the way down, carried up on the way back";
}

TEST_F(ScrollRectTest, ADragAcrossAVerticalListMovesNothingButStillClicksNothing) {
    world.input.Press({150, 750}).MoveTo({450, 750}, 5).Lift();
    Play();
    EXPECT_EQ(content->screenRect().x, 100);
    EXPECT_EQ(Scrolled(), 0);
    EXPECT_EQ(Picks(), 0);
}

TEST_F(ScrollRectTest, ScrollsSidewaysWhenToldTo) {
    scroll->horizontal = true;
    // With both anchors on one point the content no longer stretches, so the size delta is its
    // width. At 700 in a view of 400 it can move 300 to the left, from x = 100 to -200.
    content->anchorMax = content->pivot = {0, 1};
    content->sizeDelta = {700, 0};
    world.input.Drag({{400, 700}, {200, 700}}, 5);
    Play();
    EXPECT_EQ(content->screenRect().x, -100);
    // Asks for another 200, of which only 100 are left.
    world.input.Drag({{200, 700}, {0, 700}}, 5);
    Step(8);
    EXPECT_EQ(content->screenRect().x, -200) << "its right edge on the view's";
}

TEST_F(ScrollRectTest, ATouchThatBeganOutsideTheViewDoesNotScroll) {
    // Starts right of the view, whose edge is at x = 500, and then moves up 400 inside it. Where
    // the touch began decides, not where it passes.
    world.input.Press({700, 300}).MoveTo({300, 300}, 3).MoveTo({300, 700}, 5).Lift();
    Play();
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(ScrollRectTest, AListThatShrinksIsPulledBackWithinBounds) {
    world.input.Drag({{300, 250}, {300, 1500}}, 10);
    Play();
    ASSERT_EQ(Scrolled(), 400);
    for (int i = 5; i < 10; ++i)
        tiles[i]->gameObject().SetActive(false);
    Step();
    EXPECT_EQ(Scrolled(), 0) << "500 tall in a view of 600: back at the top";
}

TEST_F(ScrollRectTest, APopupOverTheListTakesTheTouchAndTheListStays) {
    GameObject& popup = MakeCanvas("Popup", 1);
    MakeImage("dialog", popup, 0, 0, 1080, 700);
    world.input.Drag({{300, 300}, {300, 600}}, 10);
    Play();
    EXPECT_EQ(Scrolled(), 0);
    // Switches off only the ray caster; the dialog itself stays active over the list.
    popup.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    world.input.Drag({{300, 300}, {300, 600}}, 10);
    Step(13);
    EXPECT_EQ(Scrolled(), 300) << "the popup's switched-off ray caster lets the drag through";
}

TEST_F(ScrollRectTest, ASwitchedOffScrollViewLetsTheTileClick) {
    scroll->SetEnabled(false);
    // The same gesture that cancels the click while scrolling is on. Here the list does not move
    // along, so the finger lifts over the tile it pressed.
    world.input.Press({300, 750}).MoveTo({300, 700}, 3).MoveTo({300, 750}, 3).Lift();
    Play();
    EXPECT_EQ(tiles[0]->picked, 1);
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(ScrollRectTest, OnAHalfSizeScreenTheFingerStillCarriesTheContent) {
    world.input.SetScreenSize({540, 960});
    // 150 pixels are 300 reference units here.
    world.input.Drag({{150, 150}, {150, 300}}, 10);
    Play();
    EXPECT_EQ(Scrolled(), 150);
    EXPECT_EQ(content->anchoredPosition.y, 300);
    // The threshold scales too: 8 pixels is 16 units, under the 20 of a drag.
    world.input.Press({150, 380}).MoveTo({150, 388}, 2).Lift();
    Step(5);
    EXPECT_EQ(tiles[3]->picked, 1);
}

// 120 units a notch: a turn towards the player shows what lies further down, one away what
// lies above, as far as the list goes; over anything but the list the wheel scrolls nothing.
TEST_F(ScrollRectTest, TheWheelScrollsTheListUnderThePointer) {
    struct Turn {
        Vector2 pointer;
        float notches;
        float scrolled;
    };
    // The rows build on each other and must stay in this order. From 60, nine notches ask for 1080
    // more and stop at 400; nine back stop at 0. The row at x = 700 points beside the view and
    // leaves 60 as it was.
    const std::vector<Turn> turns{
        {{300, 500}, -1, 120}, {{300, 500}, -0.5f, 180}, {{300, 500}, 1, 60},
        {{700, 500}, -1, 60},  {{300, 500}, -9, 400},    {{300, 500}, 9, 0},
    };
    Load();
    for (const Turn& turn : turns) {
        world.input.MovePointer(turn.pointer).TurnWheel({0, turn.notches}).Hold();
        Play();
        EXPECT_EQ(Scrolled(), turn.scrolled)
            << turn.notches << " notches at " << turn.pointer.x << ", " << turn.pointer.y;
    }
    EXPECT_EQ(Picks(), 0);
}

TEST_F(ScrollRectTest, AListThatScrollsOnlySidewaysTakesTheWheelSideways) {
    scroll->horizontal = true;
    scroll->vertical = false;
    content->anchorMax = content->pivot = {0, 1};
    content->sizeDelta = {700, 0};
    // With only sideways scrolling on, the upright turn is used for it: one notch takes x from 100
    // to -20. The sideways turn below has the opposite sense, since there a negative value moves
    // the content right.
    world.input.MovePointer({300, 500}).TurnWheel({0, -1}).Hold();
    Play();
    EXPECT_EQ(content->screenRect().x, -20) << "120 to the left";
    EXPECT_EQ(Scrolled(), 0);
    world.input.TurnWheel({-0.5f, 0}).Hold();
    Step(3);
    EXPECT_EQ(content->screenRect().x, 40) << "a turn to the left goes back 60";
}

// With a mask on the view, what is scrolled out of it is not there to be tapped: a tile half
// out takes taps only on its half inside.
TEST_F(ScrollRectTest, AMaskedViewTakesTapsOnlyWhereItsTilesShow) {
    scroll->gameObject().AddComponent<RectMask>();
    // Puts tile 2 from 750 to 850, across the view's top edge at 800. The tap at 830 is inside the
    // tile but outside the mask; the one at 780 is inside both.
    world.input.Drag({{300, 300}, {300, 550}}, 10);
    Play();
    ASSERT_EQ(Scrolled(), 250);
    const Rect tile2 = tiles[2]->gameObject().GetComponent<RectTransform>()->screenRect();
    ASSERT_EQ(tile2, (Rect{100, 750, 400, 100}));
    EXPECT_EQ(tiles[2]->gameObject().GetComponent<RectTransform>()->clipRect(),
              (Rect{100, 200, 400, 600}));
    world.input.Press({300, 830}).Lift();
    Step(4);
    EXPECT_EQ(Picks(), 0) << "above the view: the background takes it";
    EXPECT_THAT(NamesAt({300, 830}), ::testing::ElementsAre("background"));
    world.input.Press({300, 780}).Lift();
    Step(4);
    EXPECT_EQ(tiles[2]->picked, 1);
}

// Masks above each other show their content only where both do.
TEST_F(ScrollRectTest, NestedMasksClipToWhereTheyMeet) {
    scroll->gameObject().AddComponent<RectMask>();
    GameObject& inner = Create("inner", &tiles[0]->transform());
    Place(inner, -50, 50, 300, 200).gameObject().AddComponent<RectMask>();
    GameObject& deep = Create("deep", &inner.transform());
    RectTransform& deepest = Place(deep, 0, 0, 10, 10);
    Play();
    // The tile is at (100, 700) 400 × 100; the inner mask at (50, 750) 300 × 200.
    EXPECT_EQ(deepest.clipRect(), (Rect{100, 750, 250, 50}));
    inner.GetComponent<RectMask>()->SetEnabled(false);
    Step();
    EXPECT_EQ(deepest.clipRect(), (Rect{100, 200, 400, 600}));
}

}  // namespace
}  // namespace tarnwick
