/*
 * Plays scripted finger touches frame by frame and compares them with the static state that
 * InputHandler copies them into; a second fixture checks the timer behind an idle hint. A touch
 * test sends a bus event to turn reading on, queues touches on world.input, then steps and reads
 * state(). The actions queued for one finger play one after another, so the step counts follow
 * from the script.
 */
#include <gmock/gmock.h>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "gameplay/IndicatorHandle.h"
#include "gameplay/InputHandler.h"
#include "support/InterfaceTest.h"

namespace tarnwick {
namespace {

// The handler beside the bus and an interface with one button at the bottom of the screen
// (reference units 0..1080 x 0..200, so screen pixels 0..1080 x 0..200 at 1080 x 1920).
class InputHandlerTest : public InterfaceTest {
protected:
    // The bus, handler and button are in place before Load(), and one frame then runs before a
    // test sends its first event.
    InputHandlerTest() {
        Create("EventManager").AddComponent<EventManager>();
        handler = &Create("InputHandler").AddComponent<InputHandler>();
        GameObject& canvas = MakeCanvas("Canvas");
        Place(canvas, 0, 0, 1080, 1920);
        MakeImage("Button", canvas, 0, 0, 1080, 200);
        Load();
        Step();
    }

    const InputHandler::Shared& state() const { return InputHandler::State(); }

    InputHandler* handler = nullptr;
};

TEST_F(InputHandlerTest, NothingIsReadWhileNoLevelIsPlayedAndTheShopIsClosed) {
    world.input.Press({500, 1000});
    Step();
    EXPECT_FALSE(state()._pressing);
    EXPECT_EQ(state().currentTouch.position, Vector2());
}

TEST_F(InputHandlerTest, APressOnThePlayAreaIsCopiedUntilTheFrameAfterTheFingerLifts) {
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    // One frame each: press, move, lift. The move gives the delta of 520 - 500 = 20 pixels, and
    // the fourth step finds no touch left.
    world.input.Press({500, 1000}).MoveTo({520, 1000}).Lift();
    Step();
    EXPECT_TRUE(state()._pressing);
    EXPECT_EQ(state().currentTouch.phase, TouchPhase::Began);
    Step();
    EXPECT_EQ(state().currentTouch.deltaPosition, Vector2(20, 0));
    Step();
    EXPECT_TRUE(state()._pressing);  // the lift is still reported in its frame
    EXPECT_EQ(state().currentTouch.phase, TouchPhase::Ended);
    Step();
    EXPECT_FALSE(state()._pressing);
}

TEST_F(InputHandlerTest, ATouchFromAButtonIntoThePlayAreaPressesOnlyOnceOffTheButton) {
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    // Y 100 is on the button (0..200) and 300 is off it. The Began phase is spent on the button,
    // so the first copied phase is Moved, with the whole 200 pixels as its delta.
    world.input.Press({500, 100}).MoveTo({500, 300});
    Step();
    EXPECT_FALSE(state()._pressing);
    Step();
    EXPECT_TRUE(state()._pressing);
    EXPECT_EQ(state().currentTouch.phase, TouchPhase::Moved);
    EXPECT_EQ(state().currentTouch.deltaPosition, Vector2(0, 200));
}

TEST_F(InputHandlerTest, AFingerRestingOnAButtonKeepsTheLastPlayAreaTouch) {
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    world.input.Press({500, 900}).MoveTo({500, 100}).Hold(2);
    Step();
    ASSERT_TRUE(state()._pressing);
    // The move onto the button and the two held frames clear the flag but leave currentTouch
    // alone, so it still holds Y 900.
    Step(3);
    EXPECT_FALSE(state()._pressing);
    EXPECT_EQ(state().currentTouch.position, Vector2(500, 900));
}

TEST_F(InputHandlerTest, ANewCarStopsThePressAtOnceAndTheShopTurnsInputOnByItself) {
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    // The finger stays down for six frames, longer than the steps below, so a lift cannot be what
    // clears the flag.
    world.input.Press({500, 1000}).Hold(5);
    Step();
    ASSERT_TRUE(state()._pressing);
    // The flag has to fall inside this call, before another frame runs; the step after it shows
    // that the resting finger is not read again.
    EventManager::TriggerEvent(EventNames::UpdateReferenceEvent);
    EXPECT_FALSE(state()._pressing);
    Step();
    EXPECT_FALSE(state()._pressing);

    EventManager::TriggerEvent(EventNames::OpenShop);
    Step();
    EXPECT_TRUE(state()._pressing);
    EventManager::TriggerEvent(EventNames::TakeMeBackToTheGarage);
    EXPECT_TRUE(state()._pressing);  // closing the shop leaves the last value
}

TEST_F(InputHandlerTest, OnlyTheFirstFingerIsEverCopied) {
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    // Finger 1 moves while finger 0 rests, so copying the wrong one would show in both position
    // and phase.
    world.input.Press({500, 1000}, 0).Press({800, 1500}, 1).MoveTo({900, 1500}, 1, 1);
    Step(3);
    EXPECT_EQ(state().currentTouch.position, Vector2(500, 1000));
    EXPECT_EQ(state().currentTouch.phase, TouchPhase::Stationary);
}

TEST_F(InputHandlerTest, TouchMovementIsAFractionOfTheScreen) {
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    // 108 of 1080 pixels is 0.1 of the width, and -192 of 1920 is -0.1 of the height.
    world.input.Press({500, 1000}).MoveTo({608, 808});
    Step(2);
    Vector3 moved = InputHandler::RelativeTouchDeltaPositionInWorld();
    EXPECT_FLOAT_EQ(moved.x, 0.1f);
    EXPECT_FLOAT_EQ(moved.y, -0.1f);
    EXPECT_EQ(moved.z, 0.0f);
}

// Built on the bare scene fixture: the static state must answer even when no handler was created.
TEST_F(SceneTest, WithoutAHandlerNothingIsPressed) {
    EXPECT_FALSE(InputHandler::State()._pressing);
}

class IndicatorHandleTest : public SceneTest {
protected:
    IndicatorHandleTest() {
        indicator.indicatorObject = &hint;
        hint.SetActive(false);
        Load();
    }
    // The base fixture is constructed first, so Create() can be used in these initialisers, and
    // both objects exist before the constructor body links them.
    GameObject& hint = Create("hint");
    IndicatorHandle& indicator = Create("handle").AddComponent<IndicatorHandle>();
};

TEST_F(IndicatorHandleTest, ShowsInTheFirstFramePastTheWaitAndHidesInTheFirstFrameAfterAReset) {
    Step(60);  // exactly 1 s (within float rounding): not past it yet
    EXPECT_FALSE(hint.activeSelf());
    Step(2);
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_TRUE(indicator.indicating);

    // Writing the timer does not hide the hint by itself; the next frame does.
    indicator.elapsedWaitTime = 0.0f;
    Step();
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_FALSE(indicator.indicating);
}

}  // namespace
}  // namespace tarnwick
