/*
 * Takes three spray colour containers through their whole cycle: hidden after creation, shown
 * glowing, tapped, flown to a gun socket, then sent off screen and reset. The tests call Open
 * first and BringContainersIn before a container is tapped or sent away; anything a test wants
 * missing is cleared before Open. They then act by simulated tap or direct call, step frames, and
 * read back the containers' fields, their materials, the recorded events and the log.
 */
#include <gmock/gmock.h>

#include "gameplay/ColorManager.h"
#include "platform/math/Stepping.h"
#include "platform/scene/GameObject.h"
#include "support/ExpectNear.h"
#include "support/SprayShopTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;

class ColorContainerTest : public SprayShopTest {
protected:
    // The array counts from zero but the warnings count from one, so a is Container 1, b is
    // Container 2 and c is Container 3.
    ColorContainer& a = *containers[0];
    ColorContainer& b = *containers[1];
    ColorContainer& c = *containers[2];

    // Press and lift are both issued at the container's present screen point before a frame runs.
    // The two steps let the tap take effect, so a flight it starts may already be under way on
    // return.
    void Tap(const ColorContainer& container) {
        world.input.Press(ScreenPointOf(container.gameObject())).Lift();
        Step(2);
    }
    // Reads the collider's switch and sends no tap, so asking does not disturb the scene.
    bool Tappable(const ColorContainer& container) const { return container.myCollider->enabled(); }
    // The fallback 99 lies far from the values expected here, so a property that was never written
    // fails the comparison instead of passing as zero.
    float Value3(const ColorContainer& container) const {
        return container.myMat->GetFloat("_Value3", 99.0f);
    }
};

TEST_F(ColorContainerTest, OnCreationItHidesColourlessAndUntappable) {
    Open();
    for (ColorContainer* container : containers) {
        EXPECT_FALSE(container->gameObject().activeSelf());
        EXPECT_FALSE(Tappable(*container));
        EXPECT_EQ(container->myMat->GetFloat("_Saturation3", 99.0f), 0.0f);
        EXPECT_EQ(Value3(*container), 0.3f);
        // The glow is not assigned by the test: the container must have found the particle system
        // on its first child.
        EXPECT_EQ(container->myGlow.Get(),
                  container->transform().GetChild(0).gameObject().GetComponent<ParticleSystem>());
        EXPECT_EQ(container->originalParent.Get(), &containersRig->transform());
        EXPECT_FALSE(container->pickedAColor);
        EXPECT_TRUE(container->firstPick);
    }
    // The rest places are recorded on creation, before anything moves the containers, and later
    // resets are measured against them.
    EXPECT_EQ(b.originalLocalPostion, Vector3(0, 0, 0));
    EXPECT_EQ(c.originalLocalPostion, Vector3(1, 0, 0));
}

TEST_F(ColorContainerTest, ShownItGlowsAndFliesToTheGunOfThePhase) {
    Open();
    BringContainersIn();
    EXPECT_TRUE(a.myGlow->isPlaying());
    EXPECT_EQ(a.transformToAttachTo.Get(), &carGunSocket->transform());

    // The sticker phase: the car gun is off, the sticker gun on.
    a.gameObject().SetActive(false);
    EXPECT_FALSE(Tappable(a));
    EXPECT_FALSE(a.myGlow->isPlaying());
    // Hiding a container clears its particles at once, unlike leaving through UnAttach, where
    // those already out are left to fade.
    EXPECT_EQ(a.myGlow->particleCount(), 0u);
    // The guns are swapped while the container is hidden because the socket is chosen when it is
    // shown: the new target is read straight after SetActive(true), with no step between.
    carGun->gameObject().SetActive(false);
    stickerGun->gameObject().SetActive(true);
    a.gameObject().SetActive(true);
    EXPECT_EQ(a.transformToAttachTo.Get(), &stickerGunSocket->transform());
}

TEST_F(ColorContainerTest, ATapWithoutAColourAsksForTheMenuAndMovesNothing) {
    Open();
    BringContainersIn();
    Step();
    const Vector3 before = b.transform().position();
    recorder.events.clear();
    Tap(b);
    EXPECT_THAT(recorder.events,
                ElementsAre("ColorContainer:Color Container Clicked", "Open Color Menu"));
    // Thirty more frames give a flight started by mistake time to show in the exact position
    // comparison.
    Step(30);
    EXPECT_EQ(b.transform().position(), before);
    EXPECT_TRUE(Tappable(b));
    EXPECT_EQ(b.transform().parent(), &containersRig->transform());
}

TEST_F(ColorContainerTest, AColouredContainerArrivesOnTheGunAndSaysSoTheFrameAfterLanding) {
    Open();
    BringContainersIn();
    recorder.events.clear();
    a.PickedAColor(green);
    EXPECT_TRUE(a.pickedAColor);
    EXPECT_EQ(a.properties.colorSO, &green);
    Tap(a);
    EXPECT_THAT(recorder.events, ElementsAre("ColorContainer:Color Selected",
                                             "ColorContainer:Color Container Selected"));
    // The container is already marked as attached and parented to the socket while it is still in
    // flight, so landing means reaching local position zero.
    EXPECT_TRUE(a.attachedToGun);
    EXPECT_EQ(a.transform().parent(), &carGunSocket->transform());
    EXPECT_FALSE(Tappable(a));
    EXPECT_FALSE(a.myGlow->isPlaying());
    EXPECT_EQ(a.myGlow->particleCount(), 0u);

    int landed = -1;
    int announced = -1;
    for (int frame = 1; frame <= 120 && announced < 0; ++frame) {
        Step();
        // Only the first frame at exactly zero is kept. Landing is looked at before the event, so
        // a landing in frame 12 must be announced in frame 13; an event in the landing frame
        // itself would make both numbers equal and fail.
        if (landed < 0 && a.transform().localPosition() == Vector3::zero) landed = frame;
        if (Count("Color Container Attached") == 1) announced = frame;
    }
    ASSERT_GT(landed, 0);
    EXPECT_EQ(announced, landed + 1);
    EXPECT_TRUE(Approximately(a.transform().localRotation(), Quaternion::identity));
}

TEST_F(ColorContainerTest, TheFirstSelectionSettlesTheOthersOnceALaterOneDoesNot) {
    Open();
    BringContainersIn();
    // The appear animation has left the others off their rest places.
    b.transform().SetLocalPosition({0, 0.5f, 0});
    c.transform().SetLocalPosition({1, 0.5f, 0});
    a.PickedAColor(green);
    Tap(a);
    // While one container flies to the gun the others cannot be tapped, so no second selection can
    // start by tap.
    EXPECT_FALSE(Tappable(b));
    EXPECT_FALSE(Tappable(c));
    StepUntil([&] { return Count("Color Container Attached") == 1; });
    EXPECT_EQ(b.transform().localPosition(), b.originalLocalPostion);
    EXPECT_EQ(c.transform().localPosition(), c.originalLocalPostion);
    // Every container off the gun is tappable again, the one on it is not.
    EXPECT_TRUE(Tappable(b));
    EXPECT_TRUE(Tappable(c));
    EXPECT_FALSE(Tappable(a));

    // Moved off its rest place again, so that a second settling would show: y would go back from
    // 0.5 to 0.
    c.transform().SetLocalPosition({1, 0.5f, 0});
    b.PickedAColor(blue);
    Tap(b);
    EXPECT_FALSE(Tappable(c));
    EXPECT_FALSE(Tappable(a));
    // The events were not cleared after the first arrival, so the second one brings the count to
    // 2.
    StepUntil([&] { return Count("Color Container Attached") == 2; });
    EXPECT_EQ(c.transform().localPosition(), Vector3(1, 0.5f, 0));
    EXPECT_TRUE(Tappable(c));
    EXPECT_FALSE(Tappable(a));
    EXPECT_FALSE(Tappable(b));
}

TEST_F(ColorContainerTest, LeavingResetsEveryContainerWhetherOnTheGunOrNot) {
    // With the rig turned, a rest rotation differs from identity in world space, so a reset that
    // merely cleared the world rotation would be caught below.
    containersRig->transform().SetRotation(Quaternion::Euler(0, 30, 0));
    Open();
    BringContainersIn();
    const Quaternion restRotation = a.transform().rotation();
    AttachWithColor(a, green);
    for (ColorContainer* container : containers)
        container->UnAttach();
    // Leaving stops the glow's emission; what is out fades normally.
    EXPECT_FALSE(b.myGlow->isEmitting());
    EXPECT_GT(b.myGlow->particleCount(), 0u);
    // The old parent is restored as soon as UnAttach is called, before the flight off screen ends.
    EXPECT_EQ(a.transform().parent(), &containersRig->transform());

    StepUntil([&] { return !a.gameObject().activeSelf() && !b.gameObject().activeSelf(); });
    for (ColorContainer* container : containers) {
        EXPECT_FALSE(container->gameObject().activeSelf());
        EXPECT_EQ(container->transform().parent(), &containersRig->transform());
        EXPECT_EQ(container->transform().localPosition(), container->originalLocalPostion);
        EXPECT_TRUE(Approximately(container->transform().rotation(), restRotation));
        EXPECT_FALSE(container->pickedAColor);
        EXPECT_TRUE(container->firstPick);
        EXPECT_FALSE(container->attachedToGun);
        EXPECT_FALSE(Tappable(*container));
        // The reset leaves -0.7 here, not the 0.3 that creation writes.
        EXPECT_EQ(Value3(*container), -0.7f);
        EXPECT_EQ(container->myMat->GetInt("_UseSolidColor3", 99), 0);
        EXPECT_EQ(container->myGlow->transform().localScale(), Vector3(0.03f, 0.03f, 0.03f));
    }
    // The colour survives the reset.
    EXPECT_EQ(a.properties.colorSO, &green);
    EXPECT_EQ(b.properties.colorSO, &red);
}

TEST_F(ColorContainerTest, LeavingFliesToTheOffScreenPlaceAtAttachSpeed) {
    Open();
    BringContainersIn();
    const float distance =
        Vector3::Distance(b.transform().position(), offScreen->transform().position());
    b.UnAttach();
    const int frames = StepUntil([&] { return !b.gameObject().activeSelf(); });
    // One step is taken as it sets off, then one per frame; it resets in the frame it arrives.
    EXPECT_NEAR(frames, distance / (b.attachSpeed * kFrame), 1.5);
}

TEST_F(ColorContainerTest, ShowOwnColorPutsTheHeldColourBackOnTheMaterial) {
    Open();
    BringContainersIn();
    // The preview writes to the material only and leaves the held colour alone, which is why
    // ShowOwnColor can bring red back.
    ColorManager::ContainerCopy(blue, *a.myMat, 3);  // a preview
    a.ShowOwnColor();
    EXPECT_EQ(a.myMat->GetFloat("_Hue3"), red.hue);
    EXPECT_EQ(a.myMat->GetFloat("_Saturation3"), red.saturaion);
    EXPECT_EQ(a.myMat->GetFloat("_Value3"), red.value);
}

TEST_F(ColorContainerTest, AContainerWithoutAColourWarnsOnceAndStaysColourless) {
    // Cleared before Open because the warning is expected as soon as Open returns.
    b.properties.colorSO = nullptr;
    Open();
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("Container 2: holds no colour"));
    BringContainersIn();
    ColorManager::ContainerCopy(blue, *b.myMat, 3);  // a preview, then the menu closes
    b.ShowOwnColor();
    EXPECT_EQ(b.myMat->GetFloat("_Saturation3", 99.0f), 0.0f);
    EXPECT_EQ(Value3(b), 0.3f);

    recorder.events.clear();
    Tap(b);
    EXPECT_THAT(recorder.events,
                ElementsAre("ColorContainer:Color Container Clicked", "Open Color Menu"));
    b.UnAttach();
    StepUntil([&] { return !b.gameObject().activeSelf(); });
    b.gameObject().SetActive(true);
    b.ShowOwnColor();
    // Showing the container again and asking for its colour once more must not repeat the warning.
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);

    // Given one, it behaves like any other.
    b.PickedAColor(blue);
    b.SelectColorContainer();
    StepUntil([&] { return Count("Color Container Attached") == 1; });
    EXPECT_EQ(b.transform().parent(), &carGunSocket->transform());
}

TEST_F(ColorContainerTest, WithoutItsPlacesItArrivesOrResetsWhereItStandsAndWarnsOnce) {
    a.localCarSprayAttachLocation = nullptr;
    a.localStickerSprayAttachLocation = nullptr;
    a.offScreenPos = nullptr;
    Open();
    BringContainersIn();
    const Vector3 where = a.transform().position();
    a.PickedAColor(green);
    // No frame is stepped before the count is read, so the arrival event has to be sent inside
    // this call.
    a.SelectColorContainer();
    // Nothing to fly to: it counts as arrived at once, so the gun can spray.
    EXPECT_EQ(Count("Color Container Attached"), 1);
    EXPECT_EQ(a.transform().position(), where);
    EXPECT_TRUE(world.log.Contains("Container 1: no gun to attach to"));

    a.UnAttach();
    // With no place to fly to, the reset is also finished before UnAttach returns.
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_TRUE(world.log.Contains("Container 1: no off-screen place"));
    // One warning covers both missing gun places and the other the missing off-screen place.
    EXPECT_EQ(WarningsAbout("Container 1"), 2);
}

TEST_F(ColorContainerTest, WithoutAMaterialItUsesItsRenderersOwn) {
    Material shared("Paint");
    MeshRenderer& renderer = a.gameObject().AddComponent<MeshRenderer>();
    renderer.sharedMaterials = {&shared};
    a.myMat = nullptr;
    c.myMat = nullptr;
    Open();
    EXPECT_EQ(a.myMat, renderer.material(0));
    EXPECT_EQ(a.myMat->GetFloat("_Value3", 99.0f), 0.3f);
    // The colour goes to the renderer's own instance; writing to the shared material would
    // recolour whatever else uses it.
    EXPECT_FALSE(shared.HasProperty("_Value3"));
    // With neither, the colour is not shown, and that is said once.
    EXPECT_EQ(c.myMat, nullptr);
    EXPECT_TRUE(world.log.Contains("Container 3: no material"));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    BringContainersIn();
    c.UnAttach();
    // Leaving must still run to its end when there is no material to reset.
    StepUntil([&] { return !c.gameObject().activeSelf(); });
}

}  // namespace
}  // namespace tarnwick
