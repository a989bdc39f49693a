/*
 * Drives an animator on a small car frame by frame and checks the poses, the state info and the
 * warnings that follow. The fixture's clips feed the states of one controller. Load starts the
 * scene, Play or SetTrigger picks a state, and Step runs frames in which the animator advances its
 * time and writes its tracks to the parts found by path. The frame after Play shows the entry time
 * without advancing it, so many counts are one higher than the time they stand for: Step(31)
 * advances by 30 frames of 1/60 s, or 0.5 s.
 */
#include <gmock/gmock.h>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/math/Stepping.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "support/ExpectNear.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using P = AnimatedProperty;

// A car: "Car" carries the animator, "Car/Body/Door" a renderer, "Car/Body/Light" starts off.
class AnimatorTest : public SceneTest {
protected:
    // Track paths start at the object that carries the animator: an empty path is the car itself,
    // whose position and rotation can become root motion, and "Body/Door" is a grandchild. The car
    // already exists when this body runs, so the controller it points to is filled in here, before
    // a test calls Load.
    AnimatorTest() {
        open.AddTrack("Body/Door", P::LocalPosition,
                      {{{0.0f, Vector3{0, 0, 0}}, {1.0f, Vector3{0, 0, 2}}}});
        drive.AddTrack("", P::LocalPosition,
                       {{{0.0f, Vector3{0, 0, 0}}, {1.0f, Vector3{0, 0, 4}}}});
        drive.AddTrack("", P::LocalScale,
                       {{{0.0f, Vector3{1, 1, 1}}, {1.0f, Vector3{1.5f, 1.5f, 1.5f}}}});
        drive.AddTrack("Body", P::LocalScale,
                       {{{0.0f, Vector3{1, 1, 1}}, {1.0f, Vector3{2, 2, 2}}}});
        // A rotation blends along the shorter arc, so a full turn needs keys in between: with
        // identity at both ends alone the car would not turn at all. Steps of 90 degrees leave no
        // doubt about the direction.
        spin.AddTrack("", P::LocalRotation,
                      {{{0.0f, Quaternion::identity},
                        {0.5f, Quaternion::Euler(0, 90, 0)},
                        {1.0f, Quaternion::Euler(0, 180, 0)},
                        {1.5f, Quaternion::Euler(0, 270, 0)},
                        {2.0f, Quaternion::identity}}});
        blink.AddTrack("Body/Light", P::Active, {{{0.0f, false}, {0.5f, true}}});
        glow.AddMaterialFloatTrack("Body/Door", "_EmissionAct", {{{0.0f, 0.0f}, {1.0f, 1.0f}}});

        controller.AddEmptyState("Idle", 1.0f);
        controller.AddState("Open", &open);
        // Two states may share a clip. The speed belongs to the state, so this one covers the same
        // second of the clip in half a second.
        controller.AddState("OpenFast", &open, 2.0f);
        controller.AddState("Drive", &drive);
        controller.AddState("Spin", &spin);
        controller.AddState("Blink", &blink);
        controller.AddState("Glow", &glow);
        controller.AddEmptyState("Wait", 2.0f);
        controller.AddEmptyState("Tick", 1.0f, true);
        // AddLayer runs as an argument here and returns the new layer's index, which puts the
        // state on layer 1. The clip is the one that Blink plays on layer 0.
        controller.AddState("Lights", &blink, 1.0f, controller.AddLayer("Lights"));
        // Has to follow the adding of Open, as AddTrigger refuses a state it cannot find.
        controller.AddTrigger("DoorOpens", "Open");
        // Gives the shared material a known value, so that a test can tell whether Glow wrote to
        // it.
        paint.SetFloat("_EmissionAct", 0.0f);
    }

    // Takes the scene as a parameter so that the same car can also be built among the prefabs.
    // Part relies on the order of creation: Door is child 0 of Body, Light is child 1.
    GameObject& BuildCar(Scene& scene, Transform* parent = nullptr) {
        GameObject& root = scene.CreateObject("Car", parent);
        GameObject& body = scene.CreateObject("Body", &root.transform());
        scene.CreateObject("Door", &body.transform()).AddComponent<Renderer>().sharedMaterials = {
            &paint};
        scene.CreateObject("Light", &body.transform()).SetActive(false);
        root.AddComponent<Animator>().controller = &controller;
        return root;
    }

    static Transform& Part(GameObject& car, std::size_t index) {
        return car.transform().GetChild(0).GetChild(index);
    }
    static Vector3 DoorOf(GameObject& car) { return Part(car, 0).localPosition(); }
    Animator::StateInfo Info(int layer = 0) const {
        return animator.GetCurrentAnimatorStateInfo(layer);
    }

    AnimationClip open{"Open", 1.0f};
    AnimationClip drive{"Drive", 1.0f};
    AnimationClip spin{"Spin", 2.0f, true};
    AnimationClip blink{"Blink", 1.0f};
    AnimationClip glow{"Glow", 1.0f};
    AnimatorController controller{"Car"};
    Material paint{"Paint", "Car Paint"};

    // The order of the members matters: BuildCar hands out pointers to paint and controller, which
    // are declared above and so already constructed, and the references below are looked up in the
    // finished car.
    GameObject& car = BuildCar(runtime.scene());
    Animator& animator = *car.GetComponent<Animator>();
    Transform& body = car.transform().GetChild(0);
    Transform& door = Part(car, 0);
    GameObject& light = Part(car, 1).gameObject();
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndShowsAPlayedStateAtItsEntryTimeFirst) {
    Load();
    EXPECT_EQ(Info().name, "Idle");
    animator.Play("Open");
    // Play changes the info at once, before a frame has run. The door follows with the next Step.
    EXPECT_EQ(Info().name, "Open");
    EXPECT_EQ(Info().length, 1.0f);
    Step();
    EXPECT_EQ(door.localPosition(), Vector3(0, 0, 0));
    // 30 frames after the entry frame are 0.5 s of a 1 s clip, so the door is halfway to z = 2.
    Step(30);
    ExpectNear(door.localPosition(), {0, 0, 1}, 1e-4f);
    EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-4f);
    Step(60);  // past the end: the last pose holds
    EXPECT_EQ(door.localPosition(), Vector3(0, 0, 2));
    EXPECT_EQ(Info().normalizedTime, 1.0f);
    EXPECT_FALSE(Info().loop);
}

TEST_F(AnimatorTest, AStateOfGivenLengthRunsOnGameTimeAndStopsAtItsEnd) {
    Load();
    animator.Play("Wait");
    Step(61);
    EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-4f);
    // Unscaled, these 600 frames would be 10 s and would finish the state many times over. With
    // the scale at 0 it stays at half its length.
    runtime.time().SetTimeScale(0.0f);
    Step(600);
    EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-4f);
    runtime.time().SetTimeScale(1.0f);
    // 1.5 s on top of the 1 s already played is more than the state's 2 s, and the normalised time
    // stops at exactly 1.
    Step(90);
    EXPECT_EQ(Info().normalizedTime, 1.0f);
    EXPECT_EQ(Info().length, 2.0f);
}

TEST_F(AnimatorTest, AStateThatEndsMovesOnToItsNextStateFromItsStart) {
    ASSERT_TRUE(controller.SetNext("Wait", "Open"));
    EXPECT_FALSE(controller.SetNext("Wait", "Nowhere"));
    Load();
    animator.Play("Wait");
    Step(120);  // two seconds: at its end now
    EXPECT_EQ(Info().name, "Wait");
    Step(2);
    EXPECT_EQ(Info().name, "Open");
    // 0.05 of this 1 s clip is three frames, so Open must have begun near its start. The bound
    // holds whether or not time left over from Wait is carried into it, as does the wide tolerance
    // on the door below.
    EXPECT_LT(Info().normalizedTime, 0.05f);
    Step(30);
    ExpectNear(door.localPosition(), {0, 0, 1}, 0.05f);
}

TEST_F(AnimatorTest, ALoopingStateWrapsAndBothSpeedsScaleIt) {
    Load();
    animator.speed = 2.0f;
    animator.Play("Tick");
    Step(46);  // 0.75 s at double speed: 1.5 s into a 1 s loop
    EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-3f);
    EXPECT_TRUE(Info().loop);

    animator.speed = 1.0f;
    animator.Play("OpenFast");  // the state's own speed is 2
    EXPECT_EQ(Info().speed, 2.0f);
    // 15 advancing frames are 0.25 s, which the state's speed of 2 turns into 0.5 of the clip.
    Step(16);
    EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-3f);
    ExpectNear(door.localPosition(), {0, 0, 1}, 1e-3f);
}

TEST_F(AnimatorTest, PlaysFromANormalisedTimeOnALayer) {
    Load();
    animator.Play("Open", 0, 0.5f);
    EXPECT_EQ(Info().normalizedTime, 0.5f);
    Step();
    EXPECT_EQ(door.localPosition(), Vector3(0, 0, 1));
    Step(31);
    EXPECT_EQ(door.localPosition(), Vector3(0, 0, 2));

    // Playing the current state again without a time lets it go on; from 0 restarts it.
    animator.Play("Open");
    Step();
    EXPECT_EQ(door.localPosition(), Vector3(0, 0, 2));
    animator.Play("Open", -1, 0.0f);
    Step();
    EXPECT_EQ(door.localPosition(), Vector3(0, 0, 0));

    // -1 finds the state on whichever layer has it; the other layers keep theirs.
    animator.Play("Lights", -1, 0.5f);
    EXPECT_EQ(Info(1).name, "Lights");
    EXPECT_EQ(Info(0).name, "Open");
    Step();
    EXPECT_TRUE(light.activeSelf());
}

TEST_F(AnimatorTest, TriggersEnterTheirStateAndUnknownNamesWarnOnceAndChangeNothing) {
    Load();
    animator.Play("Open", 0, 0.5f);
    Step(2);
    // Open is already the current state and has moved past its middle. A trigger still enters it
    // from the start, unlike Play without a time.
    animator.SetTrigger("DoorOpens");
    EXPECT_EQ(Info().name, "Open");
    EXPECT_EQ(Info().normalizedTime, 0.0f);

    // Four different misses, one warning each: an unknown state, an unknown trigger, a layer that
    // does not exist, and a state that exists but on another layer. None of them may disturb the
    // state that is playing.
    animator.Play("Nope");
    animator.SetTrigger("Nope");
    animator.Play("Open", 5);
    animator.Play("Lights", 0);
    EXPECT_EQ(Info().name, "Open");
    EXPECT_EQ(Info().normalizedTime, 0.0f);
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 4);
    EXPECT_TRUE(world.log.Contains("Animator on Car has no state Nope"));
    EXPECT_TRUE(world.log.Contains("Animator on Car has no trigger Nope"));
}

TEST_F(AnimatorTest, SpeedZeroFreezesTheStateOnItsCurrentTime) {
    Load();
    animator.Play("Open");
    animator.speed = 0.0f;
    // The frame that shows the entry time is used up here, so the 15 frames below all advance:
    // 0.25 s * 1.4 = 0.35, which puts the door at 2 * 0.35 = 0.7.
    Step(60);
    EXPECT_EQ(door.localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(Info().normalizedTime, 0.0f);

    animator.speed = 1.4f;
    Step(15);  // 0.25 s at 1.4
    animator.speed = 0.0f;
    Step(30);
    EXPECT_NEAR(Info().normalizedTime, 0.35f, 1e-4f);
    ExpectNear(door.localPosition(), {0, 0, 0.7f}, 1e-4f);
}

TEST_F(AnimatorTest, ADisabledAnimatorNeitherAdvancesNorApplies) {
    Load();
    animator.Play("Open");
    Step(16);
    Vector3 reached = door.localPosition();
    animator.SetEnabled(false);
    door.SetLocalPosition({9, 9, 9});
    Step(30);
    EXPECT_EQ(door.localPosition(), Vector3(9, 9, 9));
    EXPECT_NEAR(Info().normalizedTime, 0.25f, 1e-4f);

    animator.SetEnabled(true);
    // The time goes on from where it stopped, not from where it would have been. One frame moves
    // the door 2/60 beyond the reached place, and the (9, 9, 9) set meanwhile is overwritten.
    Step();
    ExpectNear(door.localPosition(), reached + Vector3(0, 0, 2.0f / 60.0f), 1e-4f);
}

TEST_F(AnimatorTest, WithRootMotionTheOwnTracksMoveTheObjectFromWhereItStands) {
    car.transform().SetLocalPosition({5, 0, 0});
    Load();
    animator.applyRootMotion = true;
    animator.Play("Drive");
    // Half of the track's 4 units is added to the starting place, giving (5, 0, 2). The scale
    // track below is not added to anything: it sets the authored 1.5.
    Step(31);
    ExpectNear(car.transform().localPosition(), {5, 0, 2}, 1e-4f);
    Step(60);
    ExpectNear(car.transform().localPosition(), {5, 0, 4}, 1e-4f);
    EXPECT_EQ(car.transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));

    // A finished state moves nothing, so code may place the object again.
    car.transform().SetLocalPosition({0, 0, 0});
    Step(10);
    EXPECT_EQ(car.transform().localPosition(), Vector3(0, 0, 0));

    // The motion runs along the object's own axes.
    Quaternion facing = Quaternion::Euler(0, 90, 0);
    car.transform().SetLocalRotation(facing);
    animator.Play("Drive", -1, 0.0f);
    // The start is the origin, where the object was just placed, so the whole 4 units appear
    // turned by its facing.
    Step(61);
    ExpectNear(car.transform().localPosition(), facing * Vector3(0, 0, 4), 1e-4f);
}

TEST_F(AnimatorTest, WithoutRootMotionTheOwnTracksPlaceTheObjectAsAuthored) {
    car.transform().SetLocalPosition({5, -10, 0});
    Load();
    animator.applyRootMotion = false;
    animator.Play("Drive");
    Step(31);
    // The authored value replaces the place set above instead of adding to it, so neither the 5
    // nor the -10 is left.
    ExpectNear(car.transform().localPosition(), {0, 0, 2}, 1e-4f);
    // The entry frame is already over, so all 31 frames advance: 61/60 s in all, past the end. The
    // clip holds its last key there, which is why the values below can be compared exactly.
    Step(31);
    EXPECT_EQ(car.transform().localPosition(), Vector3(0, 0, 4));
    EXPECT_EQ(body.localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(car.transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));

    animator.Play("Spin");
    Step(31);
    ExpectNear(car.transform().localEulerAngles(), {0, 90, 0}, 1e-2f);
}

// Does not set applyRootMotion and so depends on its being on from the start: 30 degrees of its
// own plus 90 from the clip make 120. Authored placement would give 90.
TEST_F(AnimatorTest, RootMotionOfALoopingTurnCarriesOnAcrossTheWrap) {
    car.transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
    Load();
    animator.Play("Spin");
    Step(31);
    EXPECT_LT(Quaternion::Angle(car.transform().localRotation(), Quaternion::Euler(0, 120, 0)),
              0.01f);
    // At the wrap the clip jumps from its end back to its start. Root motion has to count that as
    // going on, so a whole loop adds 360 degrees and ends at 120 again.
    Step(120);  // 2 s later: one whole loop, across the wrap
    EXPECT_LT(Quaternion::Angle(car.transform().localRotation(), Quaternion::Euler(0, 120, 0)),
              0.01f);
}

TEST_F(AnimatorTest, AnActivationTrackSwitchesItsObjectAtTheKeys) {
    Load();
    animator.Play("Blink");
    Step();
    EXPECT_FALSE(light.activeSelf());
    // 29 frames are 0.483 s, just short of the key at 0.5. Two more make 0.517 s, just past it.
    Step(29);
    EXPECT_FALSE(light.activeSelf());
    Step(2);
    EXPECT_TRUE(light.activeSelf());
}

TEST_F(AnimatorTest, AMaterialFloatTrackWritesTheRenderersOwnInstanceNotTheSharedMaterial) {
    // A second renderer with the same material: it must go on drawing the shared one after the
    // door has got its own instance.
    Renderer& sharing = body.gameObject().AddComponent<Renderer>();
    sharing.sharedMaterials = {&paint};
    Renderer& doorRenderer = *door.gameObject().GetComponent<Renderer>();
    Load();
    animator.Play("Glow");
    Step(31);
    ASSERT_NE(doorRenderer.drawnMaterial(), &paint);
    EXPECT_NEAR(doorRenderer.drawnMaterial()->GetFloat("_EmissionAct"), 0.5f, 1e-4f);
    EXPECT_EQ(paint.GetFloat("_EmissionAct"), 0.0f);
    EXPECT_EQ(sharing.drawnMaterial(), &paint);

    // A held value is not written again, so the material is not uploaded again either.
    Step(60);
    uint64_t settled = doorRenderer.drawnMaterial()->version();
    Step(10);
    EXPECT_EQ(doorRenderer.drawnMaterial()->version(), settled);
}

TEST_F(AnimatorTest, ClonesAnimateTheirOwnPartsAndNotTheTemplates) {
    GameObject& prefab = BuildCar(runtime.prefabs());
    Load();
    animator.Play("Open");
    Step(61);
    // Cloned while the car's door stands at z = 2. The clone's own animator then puts its door at
    // 1, and the car's door must not follow.
    GameObject& fromScene = *runtime.scene().Instantiate(car);
    GameObject& first = *runtime.scene().Instantiate(prefab);
    GameObject& second = *runtime.scene().Instantiate(prefab);

    fromScene.GetComponent<Animator>()->Play("Open", 0, 0.5f);
    first.GetComponent<Animator>()->Play("Open", 0, 0.5f);
    Step();
    EXPECT_EQ(DoorOf(fromScene), Vector3(0, 0, 1));
    EXPECT_EQ(DoorOf(first), Vector3(0, 0, 1));
    // This clone was given no state to play, so a door that moved here would mean that the clones
    // share their bindings.
    EXPECT_EQ(DoorOf(second), Vector3(0, 0, 0));
    EXPECT_EQ(DoorOf(prefab), Vector3(0, 0, 0));
    EXPECT_EQ(door.localPosition(), Vector3(0, 0, 2));
}

TEST_F(AnimatorTest, BindingsFollowTheHierarchyWhenPartsAreReplaced) {
    Load();
    animator.Play("Open");
    Step(16);  // 15 frames in
    runtime.scene().Destroy(door.gameObject());
    // Time goes on while the door is missing: this is the 16th advancing frame, so the new door
    // appears in the 17th, at 2 * 17/60.
    Step();
    // A new car part of the same name under the body is animated from the current time on.
    Transform& newDoor = runtime.scene().CreateObject("Door", &body).transform();
    Step();
    EXPECT_NEAR(newDoor.localPosition().z, 2.0f * 17.0f / 60.0f, 1e-4f);

    // A part that moves away is no longer animated; one that is renamed into the path is.
    newDoor.SetParent(nullptr);
    Transform& renamed = runtime.scene().CreateObject("Hatch", &body).transform();
    renamed.gameObject().SetName("Door");
    // Read after SetParent, so that only a change made by the animator in the next frame would
    // count.
    Vector3 left = newDoor.localPosition();
    Step();
    EXPECT_EQ(newDoor.localPosition(), left);
    EXPECT_NEAR(renamed.localPosition().z, 2.0f * 18.0f / 60.0f, 1e-4f);
}

TEST_F(AnimatorTest, WithoutAControllerPlayWarnsAndTheInfoIsEmpty) {
    Animator& bare = Create("Bare").AddComponent<Animator>();
    Load();
    bare.Play("Open");
    Step();
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(bare.GetCurrentAnimatorStateInfo().name.empty());
    // The car has layers 0 and 1 only. Asking for another gives an empty info, not a failure.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(7).name.empty());
}

}  // namespace
}  // namespace tarnwick
