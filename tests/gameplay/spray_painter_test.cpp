/*
 * Drives the sticker gun through simulated presses and frames, and checks how far a half has been
 * sprayed, which material receives it and which events fire. The fixture brings the gun to a ready
 * state: shown first, then the containers brought in, then one attached with a colour. Spraying
 * lowers tempPos from -9 to -14.5 while the gun sweeps between x = 2 and x = -2. After a half, the
 * sweep ends swap and tempPos starts over, but the material changes only when the
 * StartSprayingLeft event is triggered.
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

// The sticker phases: the car gun is off, the sticker gun on; the containers fly to it.
class SprayPainterTest : public SprayShopTest {
protected:
    SprayPainterTest() {
        carGun->gameObject().SetActive(false);
        stickerGun->gameObject().SetActive(true);
    }

    // These bind to elements of the base fixture's containers, so that list must be filled before
    // this class's members are initialised.
    ColorContainer& a = *containers[0];
    ColorContainer& b = *containers[1];

    void Appear() {
        stickerGun->SprayerAppear();
        // Appearing runs as a routine over several frames, so step until the gun has none left.
        StepUntil([&] { return stickerGun->runningRoutineCount() == 0; });
    }

    // The right half's phase: the gun has appeared and a green container sits on it.
    void Ready() {
        Open();
        Appear();
        BringContainersIn();
        AttachWithColor(a, green);
    }

    // Presses the play area for the frames (the lift counts in its frame), then one frame
    // without the finger.
    void Spray(int frames) {
        // Press and lift take a frame each, hence the minus 2: Spray(60) is 1 + 58 + 1 frames. It
        // needs at least 2 frames.
        world.input.Press(kPlayArea).Hold(frames - 2).Lift();
        Step(frames + 1);
    }

    // Sprays until the half is done: the coordinate arrives, and the next press finishes.
    void SprayHalf(std::string_view doneEvent) {
        // Compared with the count so far, so a second half that ends with the same event is still
        // waited for.
        const int before = Count(doneEvent);
        world.input.Press(kPlayArea);
        StepUntil([&] { return Count(doneEvent) > before; });
        world.input.Lift();
        Step(2);
    }

    // The next half: the containers leave and come back, one is sent to the gun.
    void NextHalf(ColorContainer& container, ColorSO& color) {
        for (ColorContainer* each : containers)
            each->UnAttach();
        // Both containers must be gone before they are brought in again, or the new approach would
        // overlap the old departure.
        StepUntil([&] { return !a.gameObject().activeSelf() && !b.gameObject().activeSelf(); });
        BringContainersIn();
        AttachWithColor(container, color);
    }

    // The fallback of 99 lies far outside the sweep of -9 to -14.5, so a material that was never
    // sprayed cannot pass for a sprayed one.
    static float SprayPosition(const Material& material, int slot) {
        return material.GetFloat(SlotProperty("_SprayPosition", slot), 99.0f);
    }
};

// The body's alpha is 0 after Open and 1 after Appear, with the colour itself unchanged.
TEST_F(SprayPainterTest, BeforeTheFirstFrameItFindsItsJetAndHidesItsBody) {
    Open();
    EXPECT_EQ(stickerGun->sprayParentSystem.Get(), stickerJet);
    EXPECT_EQ(stickerGunBody.GetColor("_BaseColor"), Color(0.2f, 0.4f, 0.6f, 0));
    EXPECT_EQ(stickerGun->startPos, Vector3(2, 0, -2));
    EXPECT_EQ(stickerGun->endPos, Vector3(-2, 0, -2));
    EXPECT_EQ(stickerGun->tempPos, -9.0f);
    EXPECT_EQ(a.transformToAttachTo.Get(), nullptr);  // not shown yet
    Appear();
    EXPECT_EQ(stickerGun->matToSpray, &stickerFillRight);
    EXPECT_EQ(stickerGun->eventToTriggerWhenDoneSpraying, EventNames::FinishedSprayingRight);
    EXPECT_EQ(stickerGunBody2.GetColor("_BaseColor"), Color(0.2f, 0.4f, 0.6f, 1));
}

TEST_F(SprayPainterTest, AContainerOnTheGunAsksForTheMenuAndTheCameraStays) {
    Open();
    Appear();
    BringContainersIn();
    EXPECT_EQ(a.transformToAttachTo.Get(), &stickerGunSocket->transform());
    a.PickedAColor(green);
    EXPECT_EQ(stickerFillRight.GetFloat("_Hue3"), green.hue);
    // Drops what opening and appearing recorded, so the exact list below holds only what the
    // selection causes.
    recorder.events.clear();
    a.SelectColorContainer();
    EXPECT_THAT(world.analytics.ids(), ElementsAre("Tarnwick: Picked First Sticker Color"));
    StepUntil([&] { return a.runningRoutineCount() == 0; });
    EXPECT_THAT(recorder.events, ElementsAre("ColorContainer:Color Container Selected",
                                             "Color Container Attached", "Open Color Menu"));
    EXPECT_EQ(a.transform().parent(), &stickerGunSocket->transform());
    EXPECT_TRUE(indicator->gameObject().activeSelf());
    EXPECT_FALSE(rig->canRotate);
    Spray(60);
    EXPECT_EQ(rig->transform().position(), rig->originalPos);
    EXPECT_EQ(rig->runningRoutineCount(), 0u);
}

TEST_F(SprayPainterTest, TheJetThrowsTheColourOfTheContainerOnTheGun) {
    Ready();
    // The finger is still down when the particles are examined. The assertion on the count keeps
    // the loop from passing over an empty jet.
    world.input.Press(kPlayArea).Hold(20);
    Step(20);
    ASSERT_GT(stickerJet->particleCount(), 0u);
    for (const ParticleSystem::Particle& particle : stickerJet->particles())
        EXPECT_EQ(particle.startColor, green.SprayColor);
}

TEST_F(SprayPainterTest, OneHalfTakesPaintSpeedSecondsAtTwoPointSevenFiveASecond) {
    Ready();
    recorder.events.clear();
    // 60 frames are half of the sweep: tempPos goes from -9 to -11.75 and x from 2 to 0. The next
    // 60 reach -14.5, yet the finishing event waits for another press.
    Spray(60);
    EXPECT_THAT(recorder.events, ElementsAre("Close Color Menu", "Open Color Menu"));
    EXPECT_NEAR(stickerGun->tempPos, -9.0f - 2.75f, 1e-4f);
    EXPECT_EQ(SprayPosition(stickerFillRight, 3), stickerGun->tempPos);
    ExpectNear(stickerGun->transform().position(), {0, 0, -2}, 1e-4f);
    EXPECT_FALSE(stickerJet->isPlaying());
    Spray(60);
    EXPECT_EQ(stickerGun->tempPos, -14.5f);
    EXPECT_EQ(Count("Finished Spraying Right"), 0);
}

TEST_F(SprayPainterTest, TheLeftHalfGoesBackTheOtherWayOntoTheLeftMaterial) {
    // A turn of 20 degrees makes the turning back visible: it ends at -20, which reads as 340.
    stickerGun->transform().SetRotation(Quaternion::Euler(0, 20, 0));
    Ready();
    SprayHalf("Finished Spraying Right");
    EXPECT_EQ(Count("Finished Spraying Left"), 0);
    // Kept to show later that spraying the left half leaves the right material as it was.
    const float rightEnd = SprayPosition(stickerFillRight, 3);
    EXPECT_EQ(rightEnd, -14.5f);
    // It stays where it stopped, turned back, and the next sweep starts there.
    ExpectNear(stickerGun->transform().position(), {-2, 0, -2}, 1e-4f);
    EXPECT_NEAR(stickerGun->transform().eulerAngles().y, 340.0f, 1e-3f);
    EXPECT_EQ(stickerGun->startPos, Vector3(-2, 0, -2));
    EXPECT_EQ(stickerGun->endPos, Vector3(2, 0, -2));
    EXPECT_EQ(stickerGun->tempPos, -9.0f);
    EXPECT_FALSE(indicator->gameObject().activeSelf());

    // The gun fades out and in again for the left half; the director then switches it over.
    stickerGun->SprayerDisappear();
    Step(31);
    Appear();
    // This must come before the next colour is picked, because the hue is written to whichever
    // material is current.
    EventManager::TriggerEvent(EventNames::StartSprayingLeft);
    EXPECT_EQ(stickerGun->matToSpray, &stickerFillLeft);
    NextHalf(b, blue);
    EXPECT_EQ(stickerFillLeft.GetFloat("_Hue3"), blue.hue);
    Spray(60);
    ExpectNear(stickerGun->transform().position(), {0, 0, -2}, 1e-4f);
    EXPECT_NEAR(SprayPosition(stickerFillLeft, 3), -11.75f, 1e-4f);
    EXPECT_EQ(SprayPosition(stickerFillRight, 3), rightEnd);
    EXPECT_EQ(stickerFillRight.GetFloat("_Hue3"), green.hue);

    SprayHalf("Finished Spraying Left");
    EXPECT_EQ(Count("Finished Spraying Right"), 1);
    ExpectNear(stickerGun->transform().position(), {2, 0, -2}, 1e-4f);
}

// The sweep ends swap by themselves, but material and finishing event do not: without
// StartSprayingLeft both halves go to the right material.
TEST_F(SprayPainterTest, WithoutTheSwitchTheSecondHalfIsSprayedAsTheRightOneAgain) {
    Ready();
    SprayHalf("Finished Spraying Right");
    NextHalf(b, blue);
    SprayHalf("Finished Spraying Right");
    EXPECT_EQ(Count("Finished Spraying Right"), 2);
    EXPECT_EQ(Count("Finished Spraying Left"), 0);
    EXPECT_FALSE(stickerFillLeft.HasProperty(SlotProperty("_SprayPosition", 3)));
}

TEST_F(SprayPainterTest, WithoutAJetOrBodyItStillSpraysAndSaysSoOnce) {
    // Destroyed before Ready opens the scene, since the gun looks up its jet then.
    runtime.scene().Destroy(stickerJet->gameObject());
    stickerGun->sprayGunMat2 = nullptr;
    Ready();
    EXPECT_EQ(stickerGun->sprayParentSystem.Get(), nullptr);
    Spray(30);
    Spray(30);
    EXPECT_NEAR(stickerGun->tempPos, -9.0f - 2.75f, 1e-4f);
    // One opening from attaching the container and one from each of the two lifts.
    EXPECT_EQ(Count("Open Color Menu"), 3);
    // One warning for the jet and one for the body, not repeated by the second spray.
    EXPECT_EQ(WarningsAbout("Sticker Gun"), 2);
    EXPECT_TRUE(world.log.Contains("Sticker Gun: no spray jet"));
    EXPECT_TRUE(world.log.Contains("Sticker Gun: a body material is missing"));
}

}  // namespace
}  // namespace tarnwick
