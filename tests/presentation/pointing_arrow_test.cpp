#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "presentation/PointingArrow.h"
#include "support/InterfaceTest.h"

namespace tarnwick {
namespace {

// A garage screen (a panel over the whole screen) with a shop button at (40, 60) 320 × 170,
// and over it a tutorial canvas
// with an arrow 110 × 110 meant to point at the button from 70 units to the left of its
// middle, 4 above it. In reference units, pixels on the reference screen.
class PointingArrowTest : public InterfaceTest {
protected:
    PointingArrowTest() {
        canvas = &MakeCanvas("Garage");
        garage = &MakeImage("Screen", *canvas, 0, 0, 1080, 1920).gameObject();
        shop = &MakeImage("Shop", *garage, 40, 60, 320, 170);
        GameObject& tutorial = MakeCanvas("Tutorial", 2);
        GameObject& object = Create("Arrow", &tutorial.transform());
        Place(object, 500, 500, 110, 110);
        arrowImage = &object.AddComponent<Image>();
        arrow = &object.AddComponent<PointingArrow>();
        arrow->target = shop->gameObject().GetComponent<RectTransform>();
        arrow->offset = {-70, 4};
    }

    // The arrow as the player sees it: drawn, and its tip where it stands.
    bool Shown() const { return arrowImage->isActiveAndEnabled(); }
    Vector2 Tip() const {
        const Rect at = arrowImage->rectTransform()->screenRect();
        return {at.center().x, at.y};
    }

    GameObject* canvas = nullptr;
    GameObject* garage = nullptr;
    Image* shop = nullptr;
    Image* arrowImage = nullptr;
    PointingArrow* arrow = nullptr;
};

// The button's middle is at x = 200 and its top at y = 230: the tip stands at (130, 234).
TEST_F(PointingArrowTest, ItShowsOnlyOnceItStandsOverTheButtonOnTheScreen) {
    shop->gameObject().SetActive(false);
    Load();
    Step(3);
    EXPECT_FALSE(Shown()) << "no button, no arrow";
    shop->gameObject().SetActive(true);
    Step();
    EXPECT_FALSE(Shown()) << "the frame the button comes it is placed, not shown";
    Step();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Tip(), Vector2(130, 234));
}

TEST_F(PointingArrowTest, ItHidesWhileTheButtonMovesIsHiddenOrLeavesTheScreen) {
    Load();
    Step(2);
    ASSERT_TRUE(Shown());
    // The garage screen grows in, step by step.
    garage->transform().SetLocalScale(Vector3::one * 0.5f);
    for (float scale : {0.6f, 0.7f, 0.8f}) {
        Step();
        EXPECT_FALSE(Shown()) << "growing at " << scale;
        garage->transform().SetLocalScale(Vector3::one * scale);
    }
    garage->transform().SetLocalScale(Vector3::one);
    Step(2);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Tip(), Vector2(130, 234));

    canvas->GetComponent<Canvas>()->SetEnabled(false);
    Step();
    EXPECT_FALSE(Shown()) << "its canvas hidden";
    canvas->GetComponent<Canvas>()->SetEnabled(true);
    Step(2);
    ASSERT_TRUE(Shown());

    shop->rectTransform()->anchoredPosition = {-100, 60};
    Step(3);
    EXPECT_FALSE(Shown()) << "partly off the screen";
}

}  // namespace
}  // namespace tarnwick
