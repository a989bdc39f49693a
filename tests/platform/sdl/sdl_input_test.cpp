#include <vector>

#include <gmock/gmock.h>

#include "platform/input/InputState.h"
#include "support/SdlWindowRig.h"

namespace tarnwick {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

// The mouse and fingers played through SDL's event queue into a 540 x 960 window, sampled one
// frame at a time.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!rig.Open(why)) GTEST_SKIP() << "no SDL window here: " << why;
    }

    const InputState& Sample() {
        // Pumping first brings the queued events into the input; sampling then turns them into
        // this frame's state.
        rig.Pump();
        rig.input.Sample(state);
        return state;
    }

    // The only touch of this frame (a blank one, and a failure, when there is not just one).
    const Touch& Only() {
        // EXPECT records the failure but carries on, so the size is checked again before front()
        // is used. The blank touch is a member because a reference to it is returned.
        EXPECT_THAT(state.touches, SizeIs(1));
        return state.touches.size() == 1 ? state.touches.front() : none;
    }

    SdlWindowRig rig;
    InputState state;
    const Touch none{-1, {-1, -1}, {}, TouchPhase::Canceled};
};

TEST_F(SdlInputTest, TheMouseIsOneTouchThatBeginsMovesStaysAndEndsWithItsDeltas) {
    rig.Press(100, 200);
    Sample();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    // Screen pixels from the bottom: the window's row 200 is 959 - 200 up.
    EXPECT_EQ(Only().position, Vector2(100, 759));
    EXPECT_EQ(Only().deltaPosition, Vector2::zero);
    EXPECT_TRUE(state.pointerDown);
    EXPECT_TRUE(state.pointerHeld);
    EXPECT_EQ(state.screenSize, Vector2(540, 960));

    rig.MoveTo(105, 190);
    // Two moves in one frame make one: the delta runs from the last frame's (100, 759) to (110,
    // 779).
    rig.MoveTo(110, 180);
    Sample();
    EXPECT_EQ(Only().phase, TouchPhase::Moved);
    EXPECT_EQ(Only().position, Vector2(110, 779));
    EXPECT_EQ(Only().deltaPosition, Vector2(10, 20));
    EXPECT_FALSE(state.pointerDown);
    EXPECT_TRUE(state.pointerHeld);
    EXPECT_EQ(state.pointerDelta, Vector2(10, 20));

    // No events at all: the held button keeps the touch alive as Stationary.
    Sample();
    EXPECT_EQ(Only().phase, TouchPhase::Stationary);
    EXPECT_EQ(Only().deltaPosition, Vector2::zero);

    // The release carries a position of its own, so the Ended touch still reports the last 10
    // pixels.
    rig.Release(120, 180);
    Sample();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    EXPECT_EQ(Only().position, Vector2(120, 779));
    EXPECT_EQ(Only().deltaPosition, Vector2(10, 0));
    EXPECT_TRUE(state.pointerUp);
    EXPECT_FALSE(state.pointerHeld);

    rig.MoveTo(200, 100);
    Sample();
    EXPECT_THAT(state.touches, IsEmpty());
    // The pointer still follows the mouse, with nothing held.
    EXPECT_EQ(state.pointerPosition, Vector2(200, 859));
    // Measured from the release at (120, 779), so the pointer's movement continues across the end
    // of the touch.
    EXPECT_EQ(state.pointerDelta, Vector2(80, 80));
    EXPECT_FALSE(state.pointerUp);
}

TEST_F(SdlInputTest, AClickInsideOneFrameBeginsInThatFrameAndEndsInTheNext) {
    // Began is reported where the button went down, not where the mouse got to. The move and the
    // release wait for the next frame, whose delta is the whole 40 - 10 = 30. Ending it at once
    // would hide the press from code that looks for Began.
    rig.Press(10, 10);
    rig.MoveTo(30, 10);
    rig.Release(40, 10);
    Sample();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    EXPECT_EQ(Only().position, Vector2(10, 949));
    Sample();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    EXPECT_EQ(Only().position, Vector2(40, 949));
    EXPECT_EQ(Only().deltaPosition, Vector2(30, 0));
    Sample();
    EXPECT_THAT(state.touches, IsEmpty());
}

TEST_F(SdlInputTest, OnlyTheLeftButtonTouchesAndATouchScreensMouseIsNotCountedTwice) {
    rig.Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT);
    // SDL gives this mouse id to the mouse events it makes up from touches; the finger events
    // already report the same touch.
    rig.Mouse(SDL_MOUSEBUTTONDOWN, 60, 60, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Sample();
    EXPECT_THAT(state.touches, IsEmpty());
    EXPECT_FALSE(state.pointerHeld);
}

TEST_F(SdlInputTest, FingersAreTouchesOfTheirOwnInTheOrderTheyWentDown) {
    // SDL's ids 71 and 72 become 0 and 1. Half of the last column is 0.5 × 539 = 269.5, and a
    // quarter of the way down is 959 - 0.25 × 959 = 719.25.
    rig.Finger(SDL_FINGERDOWN, 71, 0.5f, 0.25f);
    rig.Finger(SDL_FINGERDOWN, 72, 0.0f, 1.0f);
    Sample();
    ASSERT_THAT(state.touches, SizeIs(2));
    EXPECT_EQ(state.touches[0].fingerId, 0);
    EXPECT_EQ(state.touches[0].position, Vector2(269.5f, 719.25f));
    EXPECT_EQ(state.touches[1].fingerId, 1);
    EXPECT_EQ(state.touches[1].position, Vector2(0, 0));
    EXPECT_EQ(state.pointerPosition, state.touches[0].position);

    // The lifted finger keeps its place while it reports Ended. The other moves 0.1 × 539 = 53.9,
    // compared as a float because 0.1 is not exact.
    rig.Finger(SDL_FINGERUP, 71, 0.5f, 0.25f);
    rig.Finger(SDL_FINGERMOTION, 72, 0.1f, 1.0f);
    Sample();
    ASSERT_THAT(state.touches, SizeIs(2));
    EXPECT_EQ(state.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(state.touches[1].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(state.touches[1].deltaPosition.x, 53.9f);

    // The first finger's id is free again for the next to go down.
    rig.Finger(SDL_FINGERDOWN, 73, 1.0f, 0.0f);
    Sample();
    ASSERT_THAT(state.touches, SizeIs(2));
    // The list follows the order of going down, not the ids: finger 1 has been down longer, so the
    // new finger comes second although it was given id 0.
    EXPECT_EQ(state.touches[0].fingerId, 1);
    EXPECT_EQ(state.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(state.touches[1].fingerId, 0);
    EXPECT_EQ(state.touches[1].phase, TouchPhase::Began);
    EXPECT_EQ(state.touches[1].position, Vector2(539, 959));
}

TEST_F(SdlInputTest, LosingFocusCancelsTheTouchesAndLetsGoOfTheKeys) {
    rig.Press(100, 100);
    rig.Key(SDL_KEYDOWN, SDLK_SPACE);
    Sample();
    EXPECT_TRUE(state.KeyHeld(Key::Space));

    rig.WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    rig.Release(100, 100);  // gone to another window; never a click
    Sample();
    // The focus was lost before the release, so the touch is Canceled, not Ended.
    EXPECT_EQ(Only().phase, TouchPhase::Canceled);
    EXPECT_FALSE(state.KeyHeld(Key::Space));
    // A cancelled touch sets pointerUp just as a lifted one does; only the phase tells them apart.
    EXPECT_TRUE(state.pointerUp);
    Sample();
    EXPECT_THAT(state.touches, IsEmpty());

    // A press the game never saw begin is not reported at all.
    rig.Press(10, 10);
    // Unlike a click inside one frame, which is spread over two, a press cancelled before it was
    // sampled leaves nothing behind.
    rig.WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Sample();
    EXPECT_THAT(state.touches, IsEmpty());
}

TEST_F(SdlInputTest, KeysGoDownForOneFrameAndStayHeldUntilReleased) {
    struct Case {
        SDL_Keycode key;
        Key as;
    };
    // Two pairs of keys share a meaning: Escape with the back key, and Return with the keypad's
    // Enter. Each round therefore has to end with the key released, or the next one would not
    // count as a new press.
    for (Case c : {Case{SDLK_ESCAPE, Key::Escape}, Case{SDLK_AC_BACK, Key::Escape},
                   Case{SDLK_RETURN, Key::Enter}, Case{SDLK_KP_ENTER, Key::Enter},
                   Case{SDLK_SPACE, Key::Space}, Case{SDLK_F11, Key::F11}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        rig.Key(SDL_KEYDOWN, c.key);
        Sample();
        EXPECT_TRUE(state.KeyDown(c.as));
        EXPECT_TRUE(state.KeyHeld(c.as));
        rig.Key(SDL_KEYDOWN, c.key, true);  // the keyboard's repeat
        Sample();
        EXPECT_FALSE(state.KeyDown(c.as));
        EXPECT_TRUE(state.KeyHeld(c.as));
        rig.Key(SDL_KEYUP, c.key);
        Sample();
        EXPECT_FALSE(state.KeyHeld(c.as));
    }
    // Tapped inside one frame: down and held in that frame.
    rig.Key(SDL_KEYDOWN, SDLK_ESCAPE);
    rig.Key(SDL_KEYUP, SDLK_ESCAPE);
    Sample();
    EXPECT_TRUE(state.KeyDown(Key::Escape));
    EXPECT_TRUE(state.KeyHeld(Key::Escape));
    rig.Key(SDL_KEYDOWN, SDLK_a);
    Sample();
    // The game has no use for the letter, and Escape's one frame of being down has passed as well.
    EXPECT_TRUE(state.keysDown.none());
}

// Turns between two samples add up, are reported in one frame and are gone in the next; a
// device that reports its wheel the other way round turns the same way for the player, and a
// touch screen's copy of a finger as a wheel is not counted.
TEST_F(SdlInputTest, TheWheelsTurnsOfAFrameAddUpForThatFrameOnly) {
    rig.Wheel(0, 1);
    rig.Wheel(0.5f, 1.25f);
    rig.Wheel(0, 1, true);
    rig.Wheel(0, 3, false, SDL_TOUCH_MOUSEID);
    Sample();
    EXPECT_EQ(state.wheel, Vector2(0.5f, 1.25f));
    EXPECT_THAT(state.touches, IsEmpty());
    Sample();
    EXPECT_EQ(state.wheel, Vector2::zero);
}

TEST_F(SdlInputTest, F11SwitchesTheWindowFullScreenAndBack) {
    // The window acts on the key and the game still gets to see it.
    rig.Key(SDL_KEYDOWN, SDLK_F11);
    Sample();
    EXPECT_TRUE(rig.window->fullScreen());
    EXPECT_TRUE(state.KeyDown(Key::F11));
    // Without this release the second key-down would not be a fresh press. Both arrive in the same
    // frame, and the window still switches back.
    rig.Key(SDL_KEYUP, SDLK_F11);
    rig.Key(SDL_KEYDOWN, SDLK_F11);
    Sample();
    EXPECT_FALSE(rig.window->fullScreen());
    EXPECT_EQ(state.screenSize, Vector2(540, 960));
}

TEST_F(SdlInputTest, ALandscapeWindowLetterboxesTheScreenAndTheMouseFollowsIt) {
    SDL_SetWindowSize(rig.window->handle(), 1280, 720);
    // Brings the new size into the mapping before any position is sent: 720 × 9 / 16 = 405 wide,
    // with 437 to its left.
    Sample();
    EXPECT_EQ(state.screenSize, Vector2(405, 720));
    EXPECT_EQ(rig.window->mapping().viewport(), (ScreenMapping::Viewport{437, 0, 405, 720}));

    rig.Press(437 + 10, 0);
    // Queued together with the press, so it shows only in the second sample; the first still has
    // the press at x = 10.
    rig.MoveTo(5, 360);  // over the left bar
    Sample();
    EXPECT_EQ(Only().position, Vector2(10, 719));
    Sample();
    // Positions over the bar are not held at the edge: x is -432 here, and y is 719 - 360 = 359.
    EXPECT_EQ(Only().position, Vector2(5 - 437, 359));
}

// The black bars beside a letterboxed screen are no part of the game: a click or a finger
// there sprays nothing, turns nothing and moves no laser, while one just inside the screen's
// edge touches it.
TEST_F(SdlInputTest, APressOnTheBarsOfALetterboxedScreenIsNoTouch) {
    SDL_SetWindowSize(rig.window->handle(), 1280, 720);
    Sample();
    struct Case {
        const char* where;
        int x, y;
        bool touches;
    };
    for (Case c :
         {Case{"left bar", 436, 360, false}, Case{"screen's left edge", 437, 360, true},
          Case{"screen's right edge", 841, 360, true}, Case{"right bar", 842, 360, false}}) {
        SCOPED_TRACE(c.where);
        rig.Press(c.x, c.y);
        Sample();
        EXPECT_THAT(state.touches, SizeIs(c.touches ? 1 : 0));
        EXPECT_EQ(state.pointerDown, c.touches);
        rig.Release(c.x, c.y);
        Sample();
        Sample();
        EXPECT_THAT(state.touches, IsEmpty());
    }
    rig.Finger(SDL_FINGERDOWN, 7, 0.1f, 0.5f);
    Sample();
    EXPECT_THAT(state.touches, IsEmpty());
}

TEST_F(SdlInputTest, ALandscapeOrTinyWindowIsSaidOnceEachAndTheScreenFollows) {
    // The third size is wider than portrait again and the last is tiny again, yet neither adds a
    // line, even though a portrait window came in between.
    for (auto [width, height] : {std::pair{1280, 720}, {540, 960}, {1000, 600}, {1, 1}, {2, 2}}) {
        SDL_SetWindowSize(rig.window->handle(), width, height);
        Sample();
    }
    // A square of two pixels still shows a portrait strip of the game.
    EXPECT_EQ(state.screenSize, Vector2(1, 2));
    // ASSERT, because the lines are indexed below.
    ASSERT_THAT(rig.log.lines(), SizeIs(2));
    EXPECT_EQ(rig.log.lines()[0].text,
              "the window (1280 x 720) is wider than the game's portrait screen; the game is "
              "letterboxed");
    EXPECT_EQ(rig.log.lines()[1].text,
              "the window (1 x 1) is too small to show the game; it keeps running");
}

TEST_F(SdlInputTest, AWindowShrunkToOnePixelStillHasAScreen) {
    SDL_SetWindowSize(rig.window->handle(), 1, 1);
    rig.Press(0, 0);
    Sample();
    EXPECT_EQ(state.screenSize, Vector2(1, 1));
    EXPECT_EQ(Only().position, Vector2(0, 0));
    // Nothing is checked afterwards; drawing and showing a frame at this size just has to run
    // through.
    rig.window->BeginFrame();
    rig.window->Present();
}

}  // namespace
}  // namespace tarnwick
