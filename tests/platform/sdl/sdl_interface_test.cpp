#include <gmock/gmock.h>

#include "platform/ui/Button.h"
#include "support/InterfaceTest.h"
#include "support/SdlWindowRig.h"

namespace tarnwick {
namespace {

// Comes first, so that its input exists when the interface's runtime is built on it.
struct RigFirst {
    SdlWindowRig rig;
};

// A button on a canvas in a 540 x 960 window (the interface at half its reference size), played
// by mouse events pushed onto SDL's queue.
class SdlInterfaceTest : protected RigFirst, public InterfaceTest {
protected:
    SdlInterfaceTest() : InterfaceTest(rig.input) {
        canvas = &MakeCanvas("Canvas");
        MakeImage("background", *canvas, 0, 0, 1080, 1920);
        button = &MakeImage("Buy", *canvas, 100, 100, 300, 200).gameObject().AddComponent<Button>();
        button->AddListener([this] { ++clicks; });
    }

    void SetUp() override {
        std::string why;
        if (!rig.Open(why)) GTEST_SKIP() << "no SDL window here: " << why;
        Load();
    }

    // One frame of the game after the events pushed so far.
    void Frame() {
        rig.Pump();
        Step();
    }

    // The button spans (50, 50) to (200, 150) on the screen from its bottom-left corner: in
    // the window's points from the top, rows 809 to 909.
    static constexpr int kOnX = 120, kOnY = 850;
    static constexpr int kOffX = 400, kOffY = 300;

    GameObject* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(SdlInterfaceTest, AMouseClickOnTheButtonClicksItOnceAsTheButtonLifts) {
    Frame();  // the first layout
    rig.Press(kOnX, kOnY);
    Frame();
    EXPECT_EQ(button->state(), Button::State::Pressed);
    rig.MoveTo(kOnX + 5, kOnY - 5);
    Frame();
    EXPECT_EQ(clicks, 0);
    rig.Release(kOnX + 5, kOnY - 5);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->state(), Button::State::Normal);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInterfaceTest, AClickQuickerThanAFrameStillClicks) {
    Frame();
    rig.Press(kOnX, kOnY);
    rig.Release(kOnX, kOnY);
    Frame();
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInterfaceTest, APressDraggedOffTheButtonOrBegunElsewhereDoesNotClick) {
    Frame();
    rig.Press(kOnX, kOnY);
    Frame();
    rig.MoveTo(kOffX, kOffY);
    Frame();
    rig.Release(kOffX, kOffY);
    Frame();
    rig.Press(kOffX, kOffY);
    Frame();
    rig.MoveTo(kOnX, kOnY);
    Frame();
    rig.Release(kOnX, kOnY);
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(SdlInterfaceTest, APressTheWindowLosesTheFocusOverIsCancelledNotClicked) {
    Frame();
    rig.Press(kOnX, kOnY);
    Frame();
    rig.WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    rig.Release(kOnX, kOnY);
    Frame();
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->state(), Button::State::Normal);
}

}  // namespace
}  // namespace tarnwick
