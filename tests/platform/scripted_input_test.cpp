/*
 * Queues scripted fingers, a mouse pointer and keys, runs the scene frame by frame and checks the
 * input state that results. Queued actions play one after another in the order they were chained,
 * while Step() moves the frames along, so an expectation can be worked out by counting the frames
 * of the script. Gestures are compared as lists of text lines, one per frame or one per finger,
 * which shows a whole drag at once when a test fails.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The switch has no default, so a compiler that warns about unhandled enum values can point out a
// phase added later. Only a value that no case names reaches the "?".
const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

// One line per finger on the screen: "id phase (x, y) delta (dx, dy)", whole pixels.
std::string Describe(const Touch& touch) {
    std::ostringstream line;
    // Nothing is rounded here: a stream prints a whole float without a decimal point (130.0f as
    // "130"), and a fraction would show up in the text and fail the comparison.
    line << touch.fingerId << " " << PhaseName(touch.phase) << " (" << touch.position.x << ", "
         << touch.position.y << ") delta (" << touch.deltaPosition.x << ", "
         << touch.deltaPosition.y << ")";
    return line.str();
}

class ScriptedInputTest : public SceneTest {
protected:
    // The two references below are bound before this body runs, so Load() has to leave the objects
    // they refer to in place.
    ScriptedInputTest() { Load(); }

    ScriptedInput& script = world.input;
    const InputState& input = runtime.input();

    // Steps the frames and notes the first touch of each ("none" without one).
    std::vector<std::string> FirstTouchOver(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            Step();
            // Only place 0 is looked at, so a second finger goes unnoticed here; TouchesNow()
            // lists them all.
            seen.push_back(input.touches.empty() ? "none" : Describe(input.touches[0]));
        }
        return seen;
    }
    // Reads the current frame without stepping, so the caller decides when frames pass.
    std::vector<std::string> TouchesNow() {
        std::vector<std::string> seen;
        for (const Touch& touch : input.touches)
            seen.push_back(Describe(touch));
        return seen;
    }
};

TEST_F(ScriptedInputTest, DragReportsEachPhaseWithTheMovementSinceThePreviousFrame) {
    // Press 1 frame, path 3, hold 2, lift 1: seven frames, and the eighth has no touch. The path
    // is shared out by length, not by point: 30 + 60 = 90 over 3 frames is 30 a frame, so the
    // first move ends exactly on the corner.
    script.Press({100, 200}).MoveAlong({{130, 200}, {130, 260}}, 3).Hold(2).Lift();

    EXPECT_THAT(FirstTouchOver(8), ElementsAreArray({
                                       "0 Began (100, 200) delta (0, 0)",
                                       "0 Moved (130, 200) delta (30, 0)",
                                       "0 Moved (130, 230) delta (0, 30)",
                                       "0 Moved (130, 260) delta (0, 30)",
                                       "0 Stationary (130, 260) delta (0, 0)",
                                       "0 Stationary (130, 260) delta (0, 0)",
                                       "0 Ended (130, 260) delta (0, 0)",
                                       "none",
                                   }));
}

TEST_F(ScriptedInputTest, MoveWithoutDistanceIsStationaryAndAFingerLeftDownStaysDown) {
    // A move to the same spot still uses up its 2 frames. The script is over after frame 3, and
    // frames 4 and 5 show the finger staying down without it.
    script.Press({50, 50}).MoveTo({50, 50}, 2);
    EXPECT_THAT(
        FirstTouchOver(5),
        ElementsAre("0 Began (50, 50) delta (0, 0)", "0 Stationary (50, 50) delta (0, 0)",
                    "0 Stationary (50, 50) delta (0, 0)", "0 Stationary (50, 50) delta (0, 0)",
                    "0 Stationary (50, 50) delta (0, 0)"));
    // Finished means that nothing is left to play, not that the fingers are up.
    EXPECT_TRUE(script.finished());

    script.Lift();
    EXPECT_THAT(FirstTouchOver(2), ElementsAre("0 Ended (50, 50) delta (0, 0)", "none"));
}

TEST_F(ScriptedInputTest, ASecondFingerNeverTakesTheFirstPlaceWhileTheFirstIsDown) {
    // Five frames: press 0, press 1, move finger 1 (the last argument) in one frame, lift 0, hold.
    // With ids left out, the finger is 0.
    script.Press({10, 10}).Press({500, 500}, 1).MoveTo({520, 500}, 1, 1).Lift(0).Hold();

    Step(2);
    EXPECT_THAT(TouchesNow(), ElementsAre("0 Stationary (10, 10) delta (0, 0)",
                                          "1 Began (500, 500) delta (0, 0)"));
    Step();
    EXPECT_THAT(TouchesNow(), ElementsAre("0 Stationary (10, 10) delta (0, 0)",
                                          "1 Moved (520, 500) delta (20, 0)"));
    // The lifted finger keeps its place for the frame that reports Ended. Only in the next one
    // does finger 1 move up to the first place, still with its id 1.
    Step();
    EXPECT_THAT(TouchesNow(), ElementsAre("0 Ended (10, 10) delta (0, 0)",
                                          "1 Stationary (520, 500) delta (0, 0)"));
    Step();
    EXPECT_THAT(TouchesNow(), ElementsAre("1 Stationary (520, 500) delta (0, 0)"));
}

TEST_F(ScriptedInputTest, DragPressesMovesAndLiftsAndCancelledTouchesEndToo) {
    // A drag over 2 frames takes 4: press, two moves of 40 / 2 = 20, lift. The press and the
    // cancel make 6, so the seventh is empty. Id 0 is used again once the first touch has ended.
    script.Drag({{0, 0}, {40, 0}}, 2).Press({5, 5}).Cancel();
    EXPECT_THAT(
        FirstTouchOver(7),
        ElementsAre("0 Began (0, 0) delta (0, 0)", "0 Moved (20, 0) delta (20, 0)",
                    "0 Moved (40, 0) delta (20, 0)", "0 Ended (40, 0) delta (0, 0)",
                    "0 Began (5, 5) delta (0, 0)", "0 Canceled (5, 5) delta (0, 0)", "none"));
}

TEST_F(ScriptedInputTest, PointerFollowsTheFirstFingerAndReportsPressAndRelease) {
    script.Press({300, 400}).MoveTo({310, 400}).Lift().Hold();
    struct Pointer {
        Vector2 position;
        Vector2 delta;
        bool held, down, up;
    };
    std::vector<Pointer> seen;
    for (int i = 0; i < 4; ++i) {
        Step();
        // Copied frame by frame, because the next Step() changes the same input object.
        seen.push_back({input.pointerPosition, input.pointerDelta, input.pointerHeld,
                        input.pointerDown, input.pointerUp});
    }
    EXPECT_EQ(seen[0].position, Vector2(300, 400));
    EXPECT_TRUE(seen[0].held && seen[0].down && !seen[0].up);
    EXPECT_EQ(seen[1].delta, Vector2(10, 0));
    EXPECT_TRUE(seen[1].held && !seen[1].down);
    // The finger lifts: still where it was, no longer held.
    EXPECT_EQ(seen[2].position, Vector2(310, 400));
    EXPECT_TRUE(!seen[2].held && seen[2].up);
    EXPECT_TRUE(!seen[3].held && !seen[3].up);
}

TEST_F(ScriptedInputTest, MousePointerMovesAndClicksWithoutAnyTouch) {
    // The pointer starts at (0, 0), so half of the way to (500, 250) is (250, 125) in each of the
    // 2 frames. Press, hold and release then take one frame each.
    script.MovePointer({500, 250}, 2).PressPointer().Hold().ReleasePointer();
    Step();
    EXPECT_EQ(input.pointerPosition, Vector2(250, 125));
    EXPECT_EQ(input.pointerDelta, Vector2(250, 125));
    Step();
    EXPECT_EQ(input.pointerPosition, Vector2(500, 250));
    Step();
    EXPECT_TRUE(input.pointerHeld && input.pointerDown);
    EXPECT_EQ(input.pointerDelta, Vector2::zero);
    Step();
    EXPECT_TRUE(input.pointerHeld && !input.pointerDown);
    Step();
    EXPECT_TRUE(!input.pointerHeld && input.pointerUp);
    EXPECT_TRUE(input.touches.empty());
}

TEST_F(ScriptedInputTest, KeyIsDownForOneFrameOnly) {
    // The hold fills frame 1, so the key arrives in frame 2. By frame 3 it is neither down nor
    // held, with no release in the script.
    script.Hold().PressKey(Key::Escape);
    Step();
    EXPECT_FALSE(input.KeyDown(Key::Escape));
    Step();
    EXPECT_TRUE(input.KeyDown(Key::Escape));
    EXPECT_TRUE(input.KeyHeld(Key::Escape));
    EXPECT_FALSE(input.KeyDown(Key::Space));
    Step();
    EXPECT_FALSE(input.KeyDown(Key::Escape));
    EXPECT_FALSE(input.KeyHeld(Key::Escape));
}

TEST_F(ScriptedInputTest, ScreenSizeHoldsFromTheNextFrameOn) {
    // One frame has to run before the input state shows the default size.
    Step();
    EXPECT_EQ(input.screenSize, Vector2(1080, 1920));
    script.SetScreenSize({1920, 1080});
    // The new size waits in the script's input until the next step; the frame already published
    // keeps the old one.
    EXPECT_EQ(input.screenSize, Vector2(1080, 1920));
    Step(3);
    EXPECT_EQ(input.screenSize, Vector2(1920, 1080));
}

TEST_F(ScriptedInputTest, PendingFramesCountDownAndClearingKeepsTheFingerDown) {
    // 1 + 4 + 1 = 6 frames. After two of them the finger has gone one quarter of the 8 pixels,
    // from x = 1 to x = 3.
    script.Press({1, 1}).MoveTo({9, 1}, 4).Lift();
    EXPECT_EQ(script.pendingFrames(), 6);
    Step(2);
    EXPECT_EQ(script.pendingFrames(), 4);
    // Drops the three remaining moves and the lift. As no lift was played, the finger stays down
    // at (3, 1) and is reported as Stationary.
    script.ClearScript();
    EXPECT_EQ(script.pendingFrames(), 0);
    EXPECT_THAT(FirstTouchOver(1), ElementsAre("0 Stationary (3, 1) delta (0, 0)"));
}

TEST_F(ScriptedInputTest, PressingAFingerThatIsDownLeavesItWhereItIs) {
    // The second press uses a frame but neither moves the finger nor begins a new touch.
    script.Press({1, 1}).Press({50, 50});
    EXPECT_THAT(FirstTouchOver(2),
                ElementsAre("0 Began (1, 1) delta (0, 0)", "0 Stationary (1, 1) delta (0, 0)"));
}

}  // namespace
}  // namespace tarnwick
