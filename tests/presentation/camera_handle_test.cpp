/*
 * Steps CameraHandle through frames and compares its moves, turns, zooms and orbits with times
 * worked out from their speeds, at 60 frames a second. The fixture wires up the scene, and Open
 * loads it, runs one frame and raises GameplayStarted; after that a test starts routines on the
 * rig. Timed moves are measured by FramesUntilDone, while the orbit is driven by touches from
 * world.input.
 */
#include <gmock/gmock.h>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "gameplay/IndicatorHandle.h"
#include "gameplay/InputHandler.h"
#include "platform/math/Stepping.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "presentation/CameraHandle.h"
#include "support/ExpectNear.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

// The rig at (0, 0, -10) carrying the main camera (60 degrees), its idle hint below it; the car
// at the origin and the containers' rig at (0, 0, -5). The touch input reads the play area.
class CameraHandleTest : public SceneTest {
protected:
    CameraHandleTest() {
        Create("EventManager").AddComponent<EventManager>();
        Create("InputHandler").AddComponent<InputHandler>();
        rigObject.transform().SetPosition({0, 0, -10});
        camera.isMain = true;
        GameObject& hint = Create("Idle Hint", &rigObject.transform());
        indicator = &hint.AddComponent<IndicatorHandle>();
        containers.transform().SetPosition({0, 0, -5});
        rig.objectToRotateAround = &car.transform();
        rig.colorContainersRig = &containers.transform();
    }

    void Open() {
        Load();
        Step();
        EventManager::TriggerEvent(EventNames::GameplayStarted);
    }

    // Frames until the rig's routines have all ended (the last step lands in the frame before).
    int FramesUntilDone(int maxFrames = 5000) {
        // The count is read after a step, so a rig that is already idle gives 1, not 0. If
        // routines are still running after maxFrames the result is -1, which is far from the
        // counts the tests expect.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Step();
            if (rig.runningRoutineCount() == 0) return frame;
        }
        return -1;
    }

    // Members are built in this order, so the rig object must stand before the camera and the
    // handle that are added to it. The constructor's body runs after all of them, which is why it
    // can place the car and the containers.
    GameObject& rigObject = Create("Camera Rig");
    Camera& camera = rigObject.AddComponent<Camera>();
    CameraHandle& rig = rigObject.AddComponent<CameraHandle>();
    IndicatorHandle* indicator = nullptr;
    GameObject& car = Create("Car");
    GameObject& containers = Create("Containers");
};

TEST_F(CameraHandleTest, BeforeTheFirstFrameItTakesItsPoseCameraAndHiddenHint) {
    // Turned before Open, so that the recorded rotation is checked against something other than
    // identity.
    rigObject.transform().SetRotation(Quaternion::Euler(10, 20, 0));
    Open();
    EXPECT_EQ(CameraHandle::Instance(), &rig);
    EXPECT_EQ(rig.myCam.Get(), &camera);
    EXPECT_EQ(rig.myIndicator.Get(), indicator);
    EXPECT_FALSE(indicator->gameObject().activeSelf());
    EXPECT_EQ(rig.originalPos, Vector3(0, 0, -10));
    EXPECT_TRUE(Approximately(rig.originalRot, Quaternion::Euler(10, 20, 0)));
}

TEST_F(CameraHandleTest, TheHintIsLookedForBelowTheRigNotOnIt) {
    runtime.scene().Destroy(indicator->gameObject());
    // A search that also looked at the rig itself would find this one and, as it hides the hint,
    // switch off the whole rig. The last check rules that out.
    rigObject.AddComponent<IndicatorHandle>();
    Open();
    EXPECT_EQ(rig.myIndicator.Get(), nullptr);
    EXPECT_TRUE(rigObject.activeSelf());
}

TEST_F(CameraHandleTest, LocationMovesTakeDistanceOverTheirSpeed) {
    struct Case {
        bool wander;
        float seconds;
    };
    // zoomSpeed 2 over 6 units: 3 s, and 10 s for the slower glide.
    for (Case c : {Case{false, 3.0f}, Case{true, 10.0f}}) {
        SCOPED_TRACE(c.wander ? "WanderToLocation" : "ZoomInOutLocation");
        rigObject.transform().SetPosition({0, 0, -10});
        // Only the first case opens the scene; the second runs in the same one, from the start
        // position restored above.
        if (!runtime.scene().loaded()) Open();
        const Vector3 target{0, 6, -10};
        rig.StartRoutine(c.wander ? rig.WanderToLocation(true, target)
                                  : rig.ZoomInOutLocation(true, target));
        EXPECT_TRUE(rig.moving);
        // The first step is taken as it starts; it ends in the frame after the last step.
        EXPECT_NEAR(FramesUntilDone(), c.seconds * 60, 1.0);
        ExpectNear(rig.transform().position(), target, 1e-5f);
        EXPECT_FALSE(rig.moving);
    }
}

TEST_F(CameraHandleTest, AMoveOutIgnoresItsTargetAndAReturnToTheStartIgnoresItsRotation) {
    Open();
    rigObject.transform().SetPositionAndRotation({3, 1, -4}, Quaternion::Euler(0, 40, 0));
    // The target and the 90 degree turn are both decoys: with the first argument false the rig
    // goes back to the pose it recorded at the start, (0, 0, -10) and unturned.
    rig.StartZoomInOutLocation(false, {50, 50, 50}, true, Quaternion::Euler(0, 90, 0), true);
    FramesUntilDone();
    EXPECT_EQ(rig.transform().position(), Vector3(0, 0, -10));
    EXPECT_TRUE(Approximately(rig.transform().rotation(), Quaternion::identity));
}

TEST_F(CameraHandleTest, RotationsTurnAtTheirSpeedAndSideBySide) {
    rig.rotationSpeed = 30.0f;
    Open();
    // 30 degrees at 30 a second, or at half of it.
    rig.StartRoutine(rig.WanderToRotation(false, Quaternion::Euler(0, 30, 0), true));
    EXPECT_NEAR(FramesUntilDone(), 60, 1.0);
    // The way back is the same 30 degrees, but false as the last argument halves the speed to 15 a
    // second: 2 s, or 120 frames.
    rig.StartRoutine(rig.WanderToRotation(false, Quaternion::identity, false));
    EXPECT_NEAR(FramesUntilDone(), 120, 1.0);
    EXPECT_TRUE(Approximately(rig.transform().rotation(), Quaternion::identity));
}

TEST_F(CameraHandleTest, TheFieldOfViewMovesAtSevenTenthsOfTheZoomSpeed) {
    Open();
    rig.StartWanderingToFOV(60);  // already there
    // A target equal to the current angle starts no routine at all.
    EXPECT_EQ(rig.runningRoutineCount(), 0u);
    rig.StartWanderingToFOV(31);
    // 29 degrees at 1.4 a second: about 20.7 s.
    EXPECT_NEAR(FramesUntilDone(), 29.0 / 1.4 * 60, 1.0);
    EXPECT_EQ(camera.fieldOfView, 31.0f);
}

TEST_F(CameraHandleTest, MovesQueuedBehindOneSetOffTogetherTheFrameAfterItArrives) {
    Open();
    rig.StartWanderToLocation(true, {0, 0, -9.4f});  // 0.6 at 0.6 a second: 60 steps
    // The two targets lie 3 above and 3 below the first one's end, so equal steps cancel out. That
    // is why the final checks look at `moving` and the routine count, not only at the position.
    rig.StartRoutine(rig.ZoomInOutLocation(true, {0, 3, -9.4f}));
    rig.StartRoutine(rig.ZoomInOutLocation(true, {0, -3, -9.4f}));
    int frames = 0;
    while (rig.transform().position() != Vector3(0, 0, -9.4f) && frames < 100) {
        Step();
        ++frames;
    }
    // The first of the 60 steps is taken as the routine starts, which leaves 59 for the loop. Its
    // limit of 100 keeps a move that never arrives from hanging the test.
    EXPECT_NEAR(frames, 59, 1);
    Step();  // the first ends here; nothing else has moved
    EXPECT_EQ(rig.transform().position(), Vector3(0, 0, -9.4f));
    EXPECT_FALSE(rig.moving);
    Step();  // both queued moves step, up and down: the camera stays
    EXPECT_TRUE(rig.moving);
    ExpectNear(rig.transform().position(), {0, 0, -9.4f}, 1e-5f);
    EXPECT_EQ(rig.runningRoutineCount(), 2u);
}

TEST_F(CameraHandleTest, TheOrbitTurnsCameraAndContainersOnlyWhileTheFingerIsDown) {
    rig.rotationSpeed = 50.0f;
    Open();
    rig.StartRotatingAroundObject();
    Step(30);
    EXPECT_EQ(rig.transform().position(), Vector3(0, 0, -10));
    EXPECT_EQ(containers.transform().rotation(), Quaternion::identity);
    // Without a finger down the orbit waits but does not end.
    EXPECT_EQ(rig.runningRoutineCount(), 1u);

    // The press and 59 held frames make 60 frames of touch, so the finger is down for the whole
    // second that is stepped.
    world.input.Press({540, 960}).Hold(59);
    Step(60);
    // 50 x 0.8 = 40 degrees a second about the car, the containers 65 the other way.
    const Vector3 turned = Quaternion::Euler(0, 40, 0) * Vector3(0, 0, -10);
    ExpectNear(rig.transform().position(), turned, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(rig.transform().rotation(), Quaternion::Euler(0, 40, 0)), 0,
                0.05f);
    // The containers turn at 1.3 times rotationSpeed, 50 x 1.3 = 65, with the opposite sign. The
    // tolerance leaves room for the rounding of 60 small turns.
    ExpectNear(containers.transform().position(), Quaternion::Euler(0, -65, 0) * Vector3(0, 0, -5),
               1e-3f);

    rig.StopRotatingAroundObject();
    Step();
    EXPECT_EQ(rig.runningRoutineCount(), 0u);
    const Vector3 stopped = rig.transform().position();
    Step(10);
    EXPECT_EQ(rig.transform().position(), stopped);
}

TEST_F(CameraHandleTest, TwoOrbitsTurnTwiceAsFast) {
    rig.rotationSpeed = 50.0f;
    Open();
    rig.StartRotatingAroundObject();
    rig.StartRotatingAroundObject();
    world.input.Press({540, 960}).Hold(29);
    Step(30);
    // Half a second of one orbit at 40 degrees a second gives 20 degrees. The second start adds a
    // routine of its own instead of replacing the first, so the sum is 40.
    EXPECT_NEAR(Quaternion::Angle(rig.transform().rotation(), Quaternion::identity), 40, 0.05f);
}

TEST_F(CameraHandleTest, WithoutAMainCameraTheFieldOfViewStaysAndThatIsSaidOnce) {
    camera.isMain = false;
    Open();
    EXPECT_EQ(rig.myCam.Get(), nullptr);
    rig.StartWanderingToFOV(31);
    rig.StartWanderingToFOV(40);
    EXPECT_EQ(rig.runningRoutineCount(), 0u);
    EXPECT_EQ(camera.fieldOfView, 60.0f);
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("no main camera"));

    // A main camera that turns up later is found.
    camera.isMain = true;
    // Switching the camera off and on brings it up again with isMain now set. The rig must then
    // find it without being opened anew, and the single degree from 60 to 59 takes about 43 frames
    // at 1.4 a second.
    camera.SetEnabled(false);
    camera.SetEnabled(true);
    rig.StartWanderingToFOV(59);
    FramesUntilDone();
    EXPECT_EQ(camera.fieldOfView, 59.0f);
}

TEST_F(CameraHandleTest, WithoutACentreOrContainersTheOrbitTurnsWhatItHasAndSaysSoOnce) {
    rig.objectToRotateAround = nullptr;
    rig.colorContainersRig = nullptr;
    rig.rotationSpeed = 50.0f;
    Open();
    rig.StartRotatingAroundObject();
    world.input.Press({540, 960}).Hold(29);
    Step(30);
    EXPECT_EQ(rig.transform().position(), Vector3(0, 0, -10));
    // With no centre the rig turns on the spot: half a second at 40 degrees a second, and no
    // change of position.
    EXPECT_NEAR(Quaternion::Angle(rig.transform().rotation(), Quaternion::identity), 20, 0.05f);
    // Two references are missing and 30 frames have run, so the warnings do not repeat from frame
    // to frame.
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace tarnwick
