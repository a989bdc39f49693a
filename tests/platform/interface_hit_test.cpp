/*
 * Checks which widgets a touch point hits and in what order, topmost first. Each fixture builds
 * canvases and images, runs Load and Step so the rectangles are laid out, and then asks the event
 * system through NamesAt or IsPointerOverUI. Sort order, hierarchy, switched-off components,
 * blockers and sprite transparency are changed between queries. Most of those changes are queried
 * without another Step, because a hit test reads the current state of the components and only the
 * rectangles come from the last layout.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/RaycastBlocker.h"
#include "support/InterfaceTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A game screen: the main canvas with a full-screen background and a button, and a popup
// canvas above it with a dialog over the button. The popup canvas is made first, so only its
// sort order puts it on top.
class HitOrderTest : public InterfaceTest {
protected:
    // The dialog spans x 200 to 800 and y 150 to 550, the button x 100 to 400 and y 100 to 300, so
    // they overlap between (200, 150) and (400, 300). The three points below depend on these
    // numbers.
    HitOrderTest() {
        popup = &MakeCanvas("Popup", 10);
        main = &MakeCanvas("Main", 0);
        MakeImage("background", *main, 0, 0, 1080, 1920);
        MakeImage("button", *main, 100, 100, 300, 200);
        MakeImage("dialog", *popup, 200, 150, 600, 400);
        Load();
        Step();
    }

    GameObject* popup;
    GameObject* main;
    const Vector2 onButtonUnderDialog{250, 200};
    // Left of the dialog's edge at x 200 and below its bottom at y 150, yet inside the button.
    const Vector2 onButtonOnly{150, 120};
    const Vector2 onBackgroundOnly{1000, 1800};
};

TEST_F(HitOrderTest, HigherSortOrderComesFirstThenLaterInTheHierarchy) {
    EXPECT_THAT(NamesAt(onButtonUnderDialog), ElementsAre("dialog", "button", "background"));
    EXPECT_THAT(NamesAt(onButtonOnly), ElementsAre("button", "background"));
    EXPECT_THAT(NamesAt(onBackgroundOnly), ElementsAre("background"));
    // x 2000 is beyond the 1080-wide screen, so even the full-screen background is missed, and the
    // shared results must be emptied rather than keep the previous hits.
    EXPECT_THAT(NamesAt({2000, 100}), IsEmpty());
    ASSERT_EQ(results.size(), 0u);

    // Takes effect at the next query with no Step between; -1 puts the whole popup canvas beneath
    // the main one at 0.
    popup->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_THAT(NamesAt(onButtonUnderDialog), ElementsAre("button", "background", "dialog"));
    EXPECT_EQ(NamesAt(onBackgroundOnly).size(), 1u);
}

TEST_F(HitOrderTest, EqualSortOrdersFollowTheOrderTheCanvasesWereMade) {
    // With the orders tied at 0, the canvas made later is on top. Popup was made first, so its
    // dialog drops to the end.
    popup->GetComponent<Canvas>()->sortingOrder = 0;
    EXPECT_THAT(NamesAt(onButtonUnderDialog), ElementsAre("button", "background", "dialog"));
}

TEST_F(HitOrderTest, ResultsCarryTheSortOrderAndGoNullWhenTheWidgetIsDestroyed) {
    ASSERT_EQ(events.Raycast(onButtonUnderDialog, results), 3u);
    EXPECT_EQ(results[0].sortingOrder, 10);
    EXPECT_EQ(results[1].sortingOrder, 0);
    EXPECT_EQ(results[0].graphic->gameObject().name(), "dialog");
    // Destroys the popup canvas, the dialog's parent, so the dialog goes with it. The handles
    // stored in results must turn null at once, before any Step; a raw pointer here would dangle.
    runtime.scene().Destroy(results[0].gameObject->transform().parent()->gameObject());
    EXPECT_EQ(results[0].graphic.Get(), nullptr);
    EXPECT_EQ(results[0].gameObject.Get(), nullptr);
    EXPECT_THAT(NamesAt(onButtonUnderDialog), ElementsAre("button", "background"));
}

TEST_F(HitOrderTest, SwitchedOffRaycasterLetsTouchesThroughWhileItsCanvasStaysShown) {
    auto& raycaster = *main->GetComponent<GraphicRaycaster>();
    // Only the main canvas loses its hits: the dialog has its own canvas and raycaster and is
    // still found.
    raycaster.SetEnabled(false);
    EXPECT_THAT(NamesAt(onButtonUnderDialog), ElementsAre("dialog"));
    EXPECT_THAT(NamesAt(onButtonOnly), IsEmpty());
    EXPECT_FALSE(events.IsPointerOverUI(onButtonOnly));
    EXPECT_TRUE(events.IsPointerOverUI(onButtonUnderDialog));
    raycaster.SetEnabled(true);
    EXPECT_TRUE(events.IsPointerOverUI(onButtonOnly));
}

TEST_F(HitOrderTest, DisabledCanvasTakesNoHits) {
    auto& canvas = *popup->GetComponent<Canvas>();
    canvas.SetEnabled(false);
    EXPECT_THAT(NamesAt(onButtonUnderDialog), ElementsAre("button", "background"));
    canvas.SetEnabled(true);
    EXPECT_THAT(NamesAt(onButtonUnderDialog), ElementsAre("dialog", "button", "background"));
}

TEST_F(HitOrderTest, IsPointerOverUIReadsThePrimaryPointerOfTheFrame) {
    // The pointer stays down at a point that only the background covers, so the answer depends on
    // the main canvas alone.
    world.input.Press(onBackgroundOnly).Hold();
    main->GetComponent<Canvas>()->SetEnabled(false);
    Step();
    EXPECT_FALSE(events.IsPointerOverUI());
    main->GetComponent<Canvas>()->SetEnabled(true);
    // No Step separates this from the check above: the pointer position is the frame's, but the
    // hit test runs anew on each call.
    EXPECT_TRUE(events.IsPointerOverUI());
}

// Within one canvas: panel A with a child, then panel B with a child, all overlapping.
class HierarchyOrderTest : public InterfaceTest {
protected:
    // B1 is placed relative to B, so it covers 100 to 150 on the screen in both directions. That
    // puts (120, 120) inside all four images, (50, 50) inside A and A1 only, and (400, 400) inside
    // A and B only, since A1 ends at 300.
    HierarchyOrderTest() {
        canvas = &MakeCanvas("Canvas");
        Image& a = MakeImage("A", *canvas, 0, 0, 500, 500);
        MakeImage("A1", a.gameObject(), 0, 0, 300, 300);
        b = &MakeImage("B", *canvas, 100, 100, 500, 500);
        MakeImage("B1", b->gameObject(), 0, 0, 50, 50);
    }

    GameObject* canvas;
    Image* b;
};

TEST_F(HierarchyOrderTest, ChildrenAreOverTheirParentAndLaterSiblingsOverEarlierOnes) {
    Load();
    Step();
    EXPECT_THAT(NamesAt({120, 120}), ElementsAre("B1", "B", "A1", "A"));
    EXPECT_THAT(NamesAt({50, 50}), ElementsAre("A1", "A"));
    EXPECT_THAT(NamesAt({400, 400}), ElementsAre("B", "A"));
}

TEST_F(HierarchyOrderTest, InactiveObjectsAndNonTargetsAreSkippedButTheirTargetChildrenAreNot) {
    // B stops being a target itself, but B1 inside it is still tested in its own right.
    b->raycastTarget = false;
    Load();
    Step();
    EXPECT_THAT(NamesAt({120, 120}), ElementsAre("B1", "A1", "A"));
    // Deactivating the object removes its whole subtree, B1 included, whereas disabling just the
    // Image component further down removes B alone.
    b->gameObject().SetActive(false);
    EXPECT_THAT(NamesAt({120, 120}), ElementsAre("A1", "A"));
    b->gameObject().SetActive(true);
    b->SetEnabled(false);
    EXPECT_THAT(NamesAt({120, 120}), ElementsAre("B1", "A1", "A"));
}

TEST_F(HierarchyOrderTest, NestedCanvasTakesHitsThroughItsOwnRaycasterInItsParentsOrder) {
    GameObject& nested = Create("Nested", &b->transform());
    Place(nested, 0, 0, 500, 500);
    nested.AddComponent<Canvas>().sortingOrder = 99;  // its outermost canvas decides
    MakeImage("N1", nested, 0, 0, 100, 100);
    Load();
    Step();
    // N1 covers 100 to 200 and so contains the point, but a nested canvas without a raycaster of
    // its own yields no hits, and the outer raycaster doesn't reach into it.
    EXPECT_THAT(NamesAt({120, 120}), ElementsAre("B1", "B", "A1", "A"));
    nested.AddComponent<GraphicRaycaster>();
    EXPECT_THAT(NamesAt({120, 120}), ElementsAre("N1", "B1", "B", "A1", "A"));
    // The hit reports the outermost canvas's order, 0, not the 99 set on the nested one.
    EXPECT_EQ(results[0].sortingOrder, 0);
    // Switching off the outermost canvas silences the nested one too, although its own canvas and
    // raycaster remain enabled.
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_THAT(NamesAt({120, 120}), IsEmpty());
}

TEST_F(InterfaceTest, BlockerTakesHitsWithoutBeingDrawnAndWidgetsOutsideACanvasTakeNone) {
    GameObject& canvas = MakeCanvas("Canvas");
    MakeImage("play area button", canvas, 0, 0, 1080, 1920);
    GameObject& shield = Create("shield", &canvas.transform());
    Place(shield, 0, 0, 540, 960);
    shield.AddComponent<RaycastBlocker>();
    // Has a rectangle and an image that cover the screen but no canvas above it, so it must not
    // appear in the results.
    GameObject& loose = Create("loose");
    Place(loose, 0, 0, 1080, 1920);
    loose.AddComponent<Image>();
    // The opposite case: under a canvas, but given no rectangle to test a point against.
    GameObject& noRect = Create("no rectangle", &canvas.transform());
    noRect.AddComponent<Image>();
    Load();
    Step();
    EXPECT_THAT(NamesAt({100, 100}), ElementsAre("shield", "play area button"));
    EXPECT_THAT(NamesAt({1000, 1000}), ElementsAre("play area button"));
}

// An image whose sprite is opaque but for a transparent top-right corner, with a half-alpha
// pixel in the top-left quarter; a full-screen image lies beneath it.
class AlphaHitTest : public InterfaceTest {
protected:
    // Pixel rows count upwards, so x and y from 2 to 3 are the top-right quarter and (0, 3) is the
    // top-left pixel. The badge points at the raw sprite, which in turn points at the raw texture;
    // the fixture owns both.
    AlphaHitTest() {
        texture = Texture::Solid("badge", 4, 4, Color::white);
        for (int x = 2; x < 4; ++x) {
            for (int y = 2; y < 4; ++y)
                texture->SetPixel(x, y, Color::clear);
        }
        texture->SetPixel(0, 3, Color(1, 1, 1, 0.5f));
        sprite = std::make_unique<Sprite>("badge", texture.get(), Rect{0, 0, 4, 4});
        GameObject& canvas = MakeCanvas("Canvas");
        MakeImage("beneath", canvas, 0, 0, 1080, 1920);
        badge = &MakeImage("badge", canvas, 100, 100, 400, 400);
        badge->sprite = sprite.get();
    }

    std::unique_ptr<Texture> texture;
    std::unique_ptr<Sprite> sprite;
    Image* badge;
    // Reference units; each pixel of the sprite covers 100 × 100.
    const Vector2 opaque{150, 150};
    // 350 units in from the badge's corner at (100, 100) both ways, which is pixel (3, 3);
    // halfAlpha is 50 across and 350 up, which is pixel (0, 3).
    const Vector2 transparentCorner{450, 450};
    const Vector2 halfAlpha{150, 450};
};

TEST_F(AlphaHitTest, TransparentPartsFallThroughOnlyWithAThreshold) {
    Load();
    Step();
    // With the threshold left at its default, the whole rectangle takes hits, transparent pixels
    // included.
    EXPECT_THAT(NamesAt(transparentCorner), ElementsAre("badge", "beneath"));
    badge->alphaHitTestMinimumThreshold = 0.6f;
    EXPECT_THAT(NamesAt(opaque), ElementsAre("badge", "beneath"));
    EXPECT_THAT(NamesAt(transparentCorner), ElementsAre("beneath"));
    EXPECT_THAT(NamesAt(halfAlpha), ElementsAre("beneath"));
    // At least the threshold counts.
    badge->alphaHitTestMinimumThreshold = texture->Pixel(0, 3).a;
    // The threshold was read back from the texture, so the comparison is an exact tie even if the
    // stored alpha was rounded.
    EXPECT_THAT(NamesAt(halfAlpha), ElementsAre("badge", "beneath"));
}

TEST_F(AlphaHitTest, ThresholdReadsTheSamePixelsOnAScaledScreen) {
    badge->alphaHitTestMinimumThreshold = 0.6f;
    // Half the reference width gives a scale of 0.5. The corner point becomes (225, 225) in pixels
    // and must be turned back into 450 units to read pixel (3, 3) again.
    world.input.SetScreenSize({540, 960});
    Load();
    Step();
    EXPECT_THAT(NamesAt(opaque * 0.5f), ElementsAre("badge", "beneath"));
    EXPECT_THAT(NamesAt(transparentCorner * 0.5f), ElementsAre("beneath"));
    // Off the right edge of the 540-pixel screen, though it would be on the reference one.
    EXPECT_FALSE(events.IsPointerOverUI({600, 100}));
    EXPECT_TRUE(events.IsPointerOverUI(transparentCorner * 0.5f));
}

TEST_F(AlphaHitTest, ImageWithoutASpriteIsSolid) {
    // The strictest threshold, at a point that was transparent in the sprite: with no pixels to
    // read, the image counts as solid everywhere.
    badge->alphaHitTestMinimumThreshold = 1.0f;
    badge->sprite = nullptr;
    Load();
    Step();
    EXPECT_THAT(NamesAt(transparentCorner), ElementsAre("badge", "beneath"));
}

}  // namespace
}  // namespace tarnwick
