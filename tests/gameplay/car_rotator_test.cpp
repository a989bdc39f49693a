#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/GameManager.h"
#include "gameplay/AlphaClickThreshold.h"
#include "gameplay/CarRotator.h"
#include "gameplay/InputHandler.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "support/BusRecorder.h"
#include "support/ExpectNear.h"
#include "support/InterfaceTest.h"

namespace tarnwick {
namespace {

// The finished car on its turntable, the touch input, the game manager's tutorial flag, and a
// button along the bottom of the screen (pixels 0..1080 x 0..400) whose left half is opaque and
// whose right half is only half opaque.
class CarRotatorTest : public InterfaceTest {
protected:
    CarRotatorTest() {
        recorder.Attach(bus);
        rotator.objectToRotate = &car;
        GameObject& canvas = MakeCanvas("Canvas");
        Image& image = MakeImage("Button", canvas, 0, 0, 1080, 400);
        image.sprite = &sprite;
        button = &image;
        button->gameObject().AddComponent<AlphaClickThreshold>();
        Load();
        Step();
        EventManager::TriggerEvent(EventNames::GameplayStarted);
    }

    void Swipe(Vector2 from, float pixels, int frames, float seconds = kFrame) {
        // The script takes one frame for the press, the given number for the movement and one for
        // the lift, hence frames + 2 steps.
        world.input.Press(from).MoveTo(from + Vector2{pixels, 0}, frames).Lift();
        Step(frames + 2, seconds);
    }
    float Yaw() const { return car.localEulerAngles().y; }
    int Reports() const {
        // Counts over the whole recording, which no test here clears, so the expected numbers are
        // running totals.
        return static_cast<int>(std::count(recorder.events.begin(), recorder.events.end(),
                                           "Rotating Car After Level Complete"));
    }

    EventManager& bus = Create("EventManager").AddComponent<EventManager>();
    BusRecorder recorder;
    InputHandler& input = Create("InputHandler").AddComponent<InputHandler>();
    GameManager& game = Create("GameManager").AddComponent<GameManager>();
    Transform& car = Create("Car Base").transform();
    CarRotator& rotator = Create("Car Rotator").AddComponent<CarRotator>();
    // Declared before the sprite that points at it, so it is built first and destroyed last.
    Texture texture{"Button", 2, 1, std::vector<uint8_t>{255, 255, 255, 255, 255, 255, 255, 128}};
    Sprite sprite{"Button", &texture, Rect{0, 0, 2, 1}};
    Image* button = nullptr;
};

TEST_F(CarRotatorTest, BeforeTheLevelsClosingRoutineHasEndedSwipingTurnsNothing) {
    Swipe({540, 1000}, -90, 9);
    EXPECT_EQ(car.localRotation(), Quaternion::identity);
}

TEST_F(CarRotatorTest, ASwipeOf90PixelsToTheLeftTurnsTheCar90DegreesAboutItsOwnUpAxis) {
    car.SetLocalRotation(Quaternion::Euler(0, 0, 30));  // a tilted turntable
    const Vector3 up = car.up();
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    Swipe({540, 1000}, -90, 9);
    ExpectNear(car.up(), up, 1e-5f);
    // At one degree per pixel, 90 pixels to the left turn forward from +z to +x in the turntable's
    // own frame; the 30 degree tilt is then applied on top.
    ExpectNear(car.forward(), Quaternion::Euler(0, 0, 30) * Vector3::right, 1e-5f);
    Swipe({540, 1000}, 45, 5);
    // 45 pixels back to the right leave 45 of the 90 degrees, which is halfway between +z and +x.
    ExpectNear(car.forward(), Quaternion::Euler(0, 0, 30) * Vector3(1, 0, 1).Normalized(), 1e-5f);
}

TEST_F(CarRotatorTest, TheRotationSpeedIsDegreesPerPixel) {
    rotator.rotationSpeed = 0.5f;
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    Swipe({540, 1000}, -60, 6);
    EXPECT_NEAR(Yaw(), 30.0f, 1e-3f);
}

TEST_F(CarRotatorTest, ANewCarTakesTheTurntableAwayFromThePlayer) {
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    EventManager::TriggerEvent(EventNames::UpdateReferenceEvent);
    // Both events are sent before the swipe, so this test does not tell which of them takes the
    // turntable away.
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    Swipe({540, 1000}, -90, 9);
    EXPECT_EQ(car.localRotation(), Quaternion::identity);
}

// The car switches off as it drives out of the shop and back on for the next car, missing the
// next car's arrival while it is off: that car is not turned by a swipe while it is sprayed.
TEST_F(CarRotatorTest, ACarThatLeftTheShopIsNotTurnableWhenTheNextOneComes) {
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    rotator.gameObject().SetActive(false);
    EventManager::TriggerEvent(EventNames::UpdateReferenceEvent);
    rotator.gameObject().SetActive(true);
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    Swipe({540, 1000}, -90, 9);
    EXPECT_EQ(car.localRotation(), Quaternion::identity);
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    Swipe({540, 1000}, -90, 9);
    EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);
}

TEST_F(CarRotatorTest, DuringTheTutorialEachFullSecondOfSwipingIsReportedOnce) {
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    const Vector2 at{540, 1000};
    world.input.Press(at)
        .MoveTo(at + Vector2{-50, 0}, 5)
        .Hold(10)
        .MoveTo(at + Vector2{-90, 0}, 4)
        .MoveTo(at + Vector2{-100, 0}, 1);
    Step(5, 0.25f);  // the press, then four moving frames: exactly 1 s, not more
    EXPECT_EQ(Reports(), 0);
    // The fifth moving frame brings the swiping time to 1.25 s. A report needs more than one
    // second, not just one.
    Step(1, 0.25f);
    EXPECT_EQ(Reports(), 1);
    Step(10, 0.25f);  // a still finger adds nothing
    // Four more moving frames make exactly 1 s again and report nothing, so the count restarted
    // from zero and did not keep the extra 0.25 s.
    Step(4, 0.25f);
    EXPECT_EQ(Reports(), 1);
    Step(1, 0.25f);
    EXPECT_EQ(Reports(), 2);
}

TEST_F(CarRotatorTest, AfterTheTutorialTurningIsNeverReportedAndAStillFingerTurnsNothing) {
    game.tutorialIsDone = true;
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    // Twenty moving frames of 0.25 s are 5 s of swiping, enough for four reports if the tutorial
    // were still running.
    Swipe({540, 1000}, -200, 20, 0.25f);
    EXPECT_EQ(Reports(), 0);
    const Quaternion turned = car.localRotation();
    world.input.Press({540, 1000}).Hold(10);
    Step(11);
    EXPECT_EQ(car.localRotation(), turned);
}

TEST_F(CarRotatorTest, TheButtonTakesTapsOnlyWhereItIsOpaqueEnough) {
    EXPECT_EQ(button->alphaHitTestMinimumThreshold, 0.6f);
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    // Each swipe stays within its half of the button, which changes at x = 540: this one runs from
    // 200 to 110, the next from 800 to 710.
    Swipe({200, 200}, -90, 9);  // on the opaque half: the button takes it
    EXPECT_EQ(car.localRotation(), Quaternion::identity);
    Swipe({800, 200}, -90, 9);  // alpha 0.5 falls through to the play area
    EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);
}

// Uses the plain scene fixture, because CarRotatorTest has already loaded its scene by the time a
// test body runs.
TEST_F(SceneTest, AnAlphaThresholdWithoutAnImageWarnsOnce) {
    Create("Lonely").AddComponent<AlphaClickThreshold>();
    Load();
    Step(3);
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("AlphaClickThreshold on \"Lonely\" has no Image"));
}

}  // namespace
}  // namespace tarnwick
