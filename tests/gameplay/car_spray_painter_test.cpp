/*
 * Plays spraying sessions frame by frame: the gun fades in, a colour is picked, its container
 * travels to the gun, and pressing the play area paints. Pressing moves one coordinate, `tempPos`,
 * from -8 towards -16 and the gun from `startPos` towards `endPos` at the same pace. The
 * coordinate is written to the car material under the current slot; slots are taken downwards, 3,
 * 2, 1, one for each colour picked. The material is only taken once the fade ends, and spraying
 * only starts with a container on the gun, so the setup order matters.
 */
#include <gmock/gmock.h>

#include "gameplay/SlotProperty.h"
#include "platform/math/Stepping.h"
#include "platform/scene/GameObject.h"
#include "support/ExpectNear.h"
#include "support/SprayShopTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;

// Expected coordinates come from paintSpeed 3 at 60 frames a second: 8 / 3 / 60, about 0.0444 for
// a pressed frame.
class CarSprayPainterTest : public SprayShopTest {
protected:
    ColorContainer& a = *containers[0];
    ColorContainer& b = *containers[1];
    ColorContainer& c = *containers[2];

    // The level is playing, the gun has appeared, a green container sits on it.
    void Ready() {
        Open();
        CarGunAppears();
        BringContainersIn();
        AttachWithColor(a, green);
    }

    // Presses the play area for the frames (at least 2; the lift counts as pressed in its
    // frame), then steps one frame without the finger.
    void Spray(int frames) {
        // The press and the lift take one frame each, so Spray(30) holds for 28 and the gun sees
        // 30 pressed frames; below 2 the hold would be negative.
        world.input.Press(kPlayArea).Hold(frames - 2).Lift();
        Step(frames + 1);
    }

    // Frames of pressing the rule takes to bring the coordinate from -8 to -16.
    int FramesForTheWholeCar() const {
        // Counted by repeating the float steps, because rounding can move the arrival a frame away
        // from the ideal 180. The exact comparison ends the loop since MoveTowards lands on its
        // target instead of passing it.
        float position = -8.0f;
        int frames = 0;
        for (; position != -16.0f; ++frames)
            position =
                MoveTowards(position, -16.0f, (-8.0f - -16.0f) / carGun->paintSpeed * kFrame);
        return frames;
    }

    float Alpha(const Material& material) const { return material.GetColor("_BaseColor").a; }
    float SprayPosition(int slot) const {
        // The fallback 99 lies outside -8 to -16, so a slot that was never written can't pass for
        // a sprayed one.
        return carFill.GetFloat(SlotProperty("_SprayPosition", slot), 99.0f);
    }
};

TEST_F(CarSprayPainterTest, BeforeTheFirstFrameTheGunIsInvisibleAndItsContainerHidden) {
    Open();
    EXPECT_EQ(carGunBody.GetColor("_BaseColor"), Color(0.2f, 0.4f, 0.6f, 0));
    EXPECT_EQ(carGunBody2.GetColor("_BaseColor"), Color(0.9f, 0.8f, 0.7f, 0));
    EXPECT_FALSE(gunContainer->activeSelf());
    EXPECT_EQ(carGun->leftGunColorContainerMeshRenderer.Get(), gunContainerRenderer);
    EXPECT_EQ(carGun->startPos, Vector3(3, 0, -2));
    EXPECT_EQ(carGun->endPos, Vector3(-3, 0, -2));
    EXPECT_EQ(carGun->tempPos, -8.0f);
    EXPECT_EQ(carGun->matStartSprayPos, -8.0f);
    // One above the first slot used: picking a colour steps down before loading, so the first goes
    // to slot 3.
    EXPECT_EQ(carGun->currentColor, 4);
    EXPECT_EQ(carGun->matToSpray, nullptr);
}

TEST_F(CarSprayPainterTest, TheGunFadesInThenShowsItsContainerAndTakesTheCarsMaterial) {
    Open();
    carGun->SprayerAppear();
    // The gun's container looks empty: on the renderer's own copy, not the shared material.
    Material* shown = gunContainerRenderer->material(2);
    EXPECT_EQ(shown->GetFloat("_Saturation3", 99.0f), 0.0f);
    EXPECT_EQ(shown->GetFloat("_Value3", 99.0f), 0.3f);
    EXPECT_FALSE(gunContainerMaterials[2].HasProperty("_Value3"));
    // The call itself makes the first fade step, at 2 alpha a second. After 28 more frames the
    // alpha is about 58 / 60, still short of 1.
    EXPECT_FLOAT_EQ(Alpha(carGunBody), 2.0f / 60);
    EXPECT_EQ(Alpha(carGunBody), Alpha(carGunBody2));

    Step(28);
    EXPECT_LT(Alpha(carGunBody), 1.0f);
    EXPECT_EQ(carGun->matToSpray, nullptr);
    Step(2);
    EXPECT_EQ(Alpha(carGunBody), 1.0f);
    EXPECT_EQ(carGunBody2.GetColor("_BaseColor"), Color(0.9f, 0.8f, 0.7f, 1));
    EXPECT_TRUE(gunContainer->activeSelf());
    EXPECT_EQ(carGun->matToSpray, &carFill);
    EXPECT_EQ(carGun->eventToTriggerWhenDoneSpraying, EventNames::FinishedSprayingCar);

    carGun->SprayerDisappear();
    // Fading out takes the same half second. Only the alpha may change, and no routine may be left
    // running to touch the colour later.
    Step(31);
    EXPECT_EQ(carGunBody.GetColor("_BaseColor"), Color(0.2f, 0.4f, 0.6f, 0));
    EXPECT_EQ(carGun->runningRoutineCount(), 0u);
}

TEST_F(CarSprayPainterTest, AConfirmedColourIsLoadedAtOnceIntoTheNextSlot) {
    Open();
    CarGunAppears();
    BringContainersIn();
    // Picking is enough to load the slot; the container has not been sent to the gun yet. Slot 3
    // is element 2 of the gun container's materials.
    a.PickedAColor(green);
    EXPECT_EQ(carGun->currentColor, 3);
    EXPECT_EQ(carGun->colorChoiceCount, 1);
    EXPECT_EQ(carFill.GetFloat("_Hue3"), green.hue);
    EXPECT_EQ(carFill.GetFloat("_Saturation3"), green.saturaion);
    EXPECT_EQ(gunContainerRenderer->sharedMaterials[2], a.myMat);
    // The fade-in gave the renderer its own copy of this element. Checking the drawn material as
    // well as the assigned one shows that the copy no longer covers the new colour.
    EXPECT_EQ(gunContainerRenderer->drawnMaterial(2), a.myMat);
    EXPECT_EQ(carSmoke->startColor, green.SprayColor);
}

TEST_F(CarSprayPainterTest, SendingAContainerStopsSprayingUntilItArrivesThenAsksForTheMenu) {
    Open();
    CarGunAppears();
    BringContainersIn();
    a.PickedAColor(green);
    recorder.events.clear();
    a.SelectColorContainer();
    EXPECT_THAT(world.analytics.ids(), ElementsAre("Tarnwick: Picked First Car Body Color"));
    EXPECT_FALSE(carGun->canSpray);
    EXPECT_FALSE(rig->canRotate);
    // The finger stays down for the whole trip, so a gun that ignored `canSpray` would have moved
    // the coordinate by the time the container arrives.
    world.input.Press(kPlayArea);
    StepUntil([&] { return Count("Color Container Attached") == 1; });
    EXPECT_EQ(carGun->tempPos, -8.0f);  // pressing while it travels sprays nothing
    EXPECT_THAT(recorder.events, ElementsAre("ColorContainer:Color Container Selected",
                                             "Color Container Attached", "Open Color Menu"));
    EXPECT_TRUE(carGun->canSpray);
    EXPECT_TRUE(carGun->menuOpened);
    EXPECT_TRUE(rig->canRotate);
    EXPECT_TRUE(indicator->gameObject().activeSelf());
}

TEST_F(CarSprayPainterTest, HoldingForOneSecondSpraysAThirdOfTheCarAndOrbitsTheCamera) {
    Ready();
    recorder.events.clear();
    // The press and 59 held frames make 60 pressed frames, one second. The menu closes on the
    // first of them and must not be closed again while the finger stays down.
    world.input.Press(kPlayArea).Hold(59);
    Step();
    EXPECT_THAT(recorder.events, ElementsAre("Close Color Menu"));
    EXPECT_TRUE(rightJet->isPlaying());
    EXPECT_TRUE(leftJet->isPlaying());
    Step(59);
    // paintSpeed 3: 8 / 3 a second, from -8.
    EXPECT_NEAR(carGun->tempPos, -8.0f - 8.0f / 3.0f, 1e-4f);
    EXPECT_EQ(SprayPosition(3), carGun->tempPos);
    // The gun crosses 6 units in 3 s.
    ExpectNear(carGun->transform().position(), {1, 0, -2}, 1e-4f);
    EXPECT_NE(rig->transform().position(), rig->originalPos);
    EXPECT_THAT(recorder.events, ElementsAre("Close Color Menu"));

    // The finger lifts: the jets stop and the menu is offered again.
    world.input.Lift();
    // The frame of the lift still counts as pressed, so the jets stop and the menu event comes in
    // the second frame.
    Step(2);
    EXPECT_THAT(recorder.events, ElementsAre("Close Color Menu", "Open Color Menu"));
    EXPECT_FALSE(rightJet->isPlaying());
    EXPECT_FALSE(leftJet->isPlaying());
    EXPECT_FALSE(rightJet->isEmitting());
}

TEST_F(CarSprayPainterTest, TheIdleHintShowsAfterASecondWithoutSprayingNeverWhileSpraying) {
    Ready();
    Step(61);
    EXPECT_TRUE(hint->activeSelf());
    world.input.Press(kPlayArea).Hold(120);
    Step();
    EXPECT_FALSE(hint->activeSelf());
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        ASSERT_FALSE(hint->activeSelf()) << "frame " << frame;
    }
    world.input.Lift();
    // The idle second starts over at the lift: 30 frames are too few for the hint, 70 are enough.
    Step(30);
    EXPECT_FALSE(hint->activeSelf());
    Step(40);
    EXPECT_TRUE(hint->activeSelf());
}

TEST_F(CarSprayPainterTest, ASecondColourCarriesOnFromWhereTheFirstStopped) {
    Ready();
    // 68 frames give 68 * 0.0444 = 3.02, hence -11.02 and the tolerance of 0.05.
    Spray(68);  // to about -11
    const float stopped = carGun->tempPos;
    EXPECT_NEAR(stopped, -11.0f, 0.05f);
    b.PickedAColor(blue);
    EXPECT_EQ(carGun->currentColor, 2);
    EXPECT_EQ(carFill.GetFloat("_Hue2"), blue.hue);
    b.SelectColorContainer();
    StepUntil([&] { return Count("Color Container Attached") == 2; });
    Spray(30);
    // The first slot must keep the coordinate where its colour ended, while the second goes on
    // from there by 30 frames, about 1.33.
    EXPECT_EQ(SprayPosition(3), stopped);
    EXPECT_NEAR(SprayPosition(2), stopped - 30 * 8.0f / 3.0f / 60.0f, 1e-4f);
    EXPECT_EQ(SprayPosition(2), carGun->tempPos);
}

// The jets throw the colour being sprayed: the first colour's spray colour, and once a second
// is loaded and sprayed, the second's.
TEST_F(CarSprayPainterTest, TheJetsThrowTheColourBeingSprayed) {
    auto sprayed = [&](const ColorSO& color) {
        int particles = 0;
        for (const ParticleSystem* jet : {rightJet, leftJet}) {
            for (const ParticleSystem::Particle& particle : jet->particles()) {
                EXPECT_EQ(particle.startColor, color.SprayColor) << color.name;
                ++particles;
            }
        }
        // Without a particle the colour checks above would pass with nothing compared.
        EXPECT_GT(particles, 0) << color.name;
    };
    Ready();
    Spray(20);
    sprayed(green);
    b.PickedAColor(blue);
    b.SelectColorContainer();
    StepUntil([&] { return Count("Color Container Attached") == 2; });
    // Longer than a particle lives: the green ones have gone.
    Spray(40);
    sprayed(blue);
}

TEST_F(CarSprayPainterTest, AfterThreeColoursLiftingNoLongerAsksForTheMenu) {
    Ready();
    Spray(5);
    // One request came when the container attached, the other from this lift.
    EXPECT_EQ(Count("Open Color Menu"), 2);
    b.PickedAColor(blue);
    Spray(5);
    EXPECT_EQ(Count("Open Color Menu"), 3);
    // The third colour uses up the last slot, so the lift after it leaves the count at 3, while
    // each of the three presses still closes the menu once.
    c.PickedAColor(red);
    EXPECT_EQ(carGun->colorChoiceCount, 3);
    Spray(5);
    EXPECT_EQ(Count("Open Color Menu"), 3);
    EXPECT_EQ(Count("Close Color Menu"), 3);
    EXPECT_EQ(SprayPosition(1), carGun->tempPos);
}

TEST_F(CarSprayPainterTest, ThePressAfterTheLastStepFinishesTheCarAndResetsTheGun) {
    // A starting yaw other than 0 makes the turn at the finish visible: 30 ends as 330, which is
    // -30 wrapped into 0 to 360.
    carGun->transform().SetRotation(Quaternion::Euler(0, 30, 0));
    Ready();
    // The whole car takes paintSpeed seconds of pressing; the finger lifts in the frame the
    // coordinate arrives.
    const int frames = FramesForTheWholeCar();
    EXPECT_NEAR(frames, 180, 1);
    world.input.Press(kPlayArea).Hold(frames - 2).Lift();
    Step(frames);
    EXPECT_EQ(carGun->tempPos, -16.0f);
    // Reaching -16 does not finish the car by itself; without a new press the gun waits there.
    Step(30);
    EXPECT_EQ(Count("Finished Spraying Car"), 0);

    recorder.events.clear();
    world.input.Press(kPlayArea).Lift();
    Step();
    // The finish is announced before the menu closes, both within the frame of the press.
    EXPECT_THAT(recorder.events, ElementsAre("Finished Spraying Car", "Close Color Menu"));
    EXPECT_EQ(carGun->transform().position(), Vector3(3, 0, -2));
    EXPECT_NEAR(carGun->transform().eulerAngles().y, 330.0f, 1e-3f);
    EXPECT_EQ(carGun->tempPos, -8.0f);
    EXPECT_EQ(carGun->currentColor, 4);
    EXPECT_EQ(carGun->colorChoiceCount, 0);
    EXPECT_FALSE(carGun->canSpray);
    EXPECT_FALSE(carGun->menuOpened);
    EXPECT_FALSE(rig->canRotate);
    EXPECT_FALSE(gunContainer->activeSelf());
    EXPECT_FALSE(indicator->gameObject().activeSelf());

    // The next car starts at -8 in slot 3.
    carGun->SprayerAppear();
    StepUntil([&] { return gunContainer->activeSelf(); });
    // The old container has to be gone before the containers are brought in again. The new one
    // then loads slot 3, because the finish put `currentColor` back to 4.
    a.UnAttach();
    StepUntil([&] { return !a.gameObject().activeSelf(); });
    BringContainersIn();
    AttachWithColor(b, blue);
    Spray(10);
    EXPECT_NEAR(SprayPosition(3), -8.0f - 10 * 8.0f / 3.0f / 60.0f, 1e-4f);
}

TEST_F(CarSprayPainterTest, APressOverTheInterfaceOrWithNothingOnTheGunSpraysNothing) {
    Open();
    CarGunAppears();
    // The gun is visible and has its material, but no container, so these 30 frames must leave the
    // coordinate alone.
    Spray(30);
    EXPECT_EQ(carGun->tempPos, -8.0f);
    BringContainersIn();
    AttachWithColor(a, green);
    world.input.Press(kButton).Hold(29).Lift();
    Step(31);
    EXPECT_EQ(carGun->tempPos, -8.0f);
    EXPECT_EQ(carGun->transform().position(), Vector3(3, 0, -2));
    EXPECT_FALSE(rightJet->isPlaying());
    EXPECT_EQ(rig->transform().position(), rig->originalPos);
}

TEST_F(CarSprayPainterTest, WithoutItsMaterialsJetsAndContainerMeshItStillSpraysAndSaysSoOnce) {
    carGun->sprayGunMat = nullptr;
    carGun->sprayGunMat2 = nullptr;
    carGun->sprayRightParentSystem = nullptr;
    carGun->sprayLeftParentSystem = nullptr;
    carGun->spraySmokeParticles = {nullptr};
    carGun->RightGunColorContainer = nullptr;
    Open();
    EXPECT_EQ(WarningsAbout("Car Gun"), 2);
    carGun->SprayerAppear();
    // The fade keeps its length with nothing to show it.
    Step(29);
    EXPECT_EQ(carGun->matToSpray, nullptr);
    Step();
    EXPECT_EQ(carGun->matToSpray, &carFill);
    BringContainersIn();
    AttachWithColor(a, green);
    Spray(30);
    Spray(30);
    EXPECT_NEAR(carGun->tempPos, -8.0f - 60 * 8.0f / 3.0f / 60.0f, 1e-4f);
    // Lifting still offers the menu: the gun knows its jets were on.
    EXPECT_EQ(Count("Open Color Menu"), 3);
    // Opening gave two warnings and everything since adds just one, although the missing jets were
    // needed in both sprays.
    EXPECT_EQ(WarningsAbout("Car Gun"), 3);
    EXPECT_TRUE(world.log.Contains("Car Gun: a spray jet is missing"));
}

TEST_F(CarSprayPainterTest, WithoutTheCarsMaterialNothingIsSprayedAndThatIsSaidOnce) {
    carGun->fillMat = nullptr;
    Open();
    carGun->SprayerAppear();
    // Waits a fixed 40 frames, longer than the fade of about 30, since `matToSpray` can't signal
    // its end without a material.
    Step(40);
    BringContainersIn();
    AttachWithColor(a, green);
    Spray(30);
    Spray(30);
    EXPECT_EQ(carGun->tempPos, -8.0f);
    EXPECT_EQ(carGun->transform().position(), Vector3(3, 0, -2));
    EXPECT_EQ(WarningsAbout("Car Gun"), 1);
    EXPECT_TRUE(world.log.Contains("Car Gun: no fill material"));
}

TEST_F(CarSprayPainterTest, WithoutACameraRigItSpraysWithoutOrbitOrHint) {
    // Destroyed before the level opens, so the gun has no rig from the start.
    runtime.scene().Destroy(rig->gameObject());
    Open();
    CarGunAppears();
    BringContainersIn();
    a.PickedAColor(green);
    a.SelectColorContainer();
    // The container's arrival must allow spraying again even with no camera to release.
    StepUntil([&] { return carGun->canSpray; });
    Spray(30);
    EXPECT_NEAR(carGun->tempPos, -8.0f - 30 * 8.0f / 3.0f / 60.0f, 1e-4f);
    EXPECT_EQ(WarningsAbout("Car Gun"), 1);
    EXPECT_TRUE(world.log.Contains("Car Gun: no camera rig"));
}

}  // namespace
}  // namespace tarnwick
