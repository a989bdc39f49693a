#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

#include "data/StickerSO.h"
#include "gameplay/ColorContainer.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "presentation/AnimationsManager.h"
#include "support/ExpectNear.h"
#include "support/LevelTest.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

// The director with the container rig and the sticker materials a placed car hands it.
class AnimationsManagerTest : public SceneTest {
protected:
    AnimationsManagerTest() {
        GameObject& rig = Create("Containers");
        director.colorContainersAnimator = &rig.AddComponent<Animator>();
        for (int i = 0; i < 3; ++i) {
            GameObject& container = Create("Container", &rig.transform());
            container.AddComponent<BoxCollider>();
            container.AddComponent<ColorContainer>();
        }
        director.silhouetteMaterialRight = &silhouetteRight;
        director.silhouetteMaterialLeft = &silhouetteLeft;
        director.fillMaterialRight = &fillRight;
        director.fillMaterialLeft = &fillLeft;
        sticker._spriteFill = &fill;
        sticker._spriteSilhoutte = &film;
        sticker._spriteEmission = &glow;
        sticker.yOffset = 0.25f;
        sticker.stickerCameraZoomPos = {2.4f, 1.1f, 0.0f};
        Load();
    }

    AnimationsManager& director = Create("Director").AddComponent<AnimationsManager>();
    Material silhouetteRight, silhouetteLeft, fillRight, fillLeft;
    std::unique_ptr<Texture> fillTexture = Texture::Solid("fill", 2, 2, Color::white);
    std::unique_ptr<Texture> filmTexture = Texture::Solid("film", 2, 2, Color::black);
    std::unique_ptr<Texture> glowTexture = Texture::Solid("glow", 2, 2, Color::white);
    Sprite fill{"fill", fillTexture.get(), {0, 0, 2, 2}};
    Sprite film{"film", filmTexture.get(), {0, 0, 2, 2}};
    Sprite glow{"glow", glowTexture.get(), {0, 0, 2, 2}};
    StickerSO sticker;
};

TEST_F(SceneTest, TheGamesDirectorIsNotHandedOutOnceDestroyed) {
    auto& director = Create("Animations Director").AddComponent<AnimationsManager>();
    Load();
    EXPECT_EQ(AnimationsManager::Instance(), &director);
    runtime.scene().Destroy(director.gameObject());
    Step();
    EXPECT_EQ(AnimationsManager::Instance(), nullptr);
}

TEST_F(AnimationsManagerTest, APreviewPutsTheFilmOnTheRightSilhouetteOnly) {
    director.PreviewSticker(sticker);
    EXPECT_EQ(silhouetteRight.GetTexture("_BaseMap"), filmTexture.get());
    EXPECT_EQ(silhouetteRight.GetTexture("_EmissionTexture"), glowTexture.get());
    EXPECT_FLOAT_EQ(silhouetteRight.GetFloat("_OffsetY"), 0.25f);
    EXPECT_EQ(director.rightCameraZoomPos, sticker.stickerCameraZoomPos);
    EXPECT_FALSE(silhouetteLeft.HasProperty("_BaseMap"));
    EXPECT_FALSE(fillRight.HasProperty("_BaseMap"));
}

TEST_F(AnimationsManagerTest, APickPutsTheFillOnBothSidesAndTheFilmOnTheLeft) {
    director.PickedASticker(sticker);
    for (Material* fillSide : {&fillRight, &fillLeft}) {
        EXPECT_EQ(fillSide->GetTexture("_BaseMap"), fillTexture.get());
        EXPECT_FLOAT_EQ(fillSide->GetFloat("_OffsetY"), 0.25f);
    }
    EXPECT_EQ(silhouetteLeft.GetTexture("_BaseMap"), filmTexture.get());
    EXPECT_EQ(silhouetteLeft.GetTexture("_EmissionTexture"), glowTexture.get());
    EXPECT_FALSE(silhouetteRight.HasProperty("_BaseMap"));
}

TEST_F(AnimationsManagerTest, FindsEveryContainerOfTheRigAndMakesThemAllTappable) {
    ASSERT_EQ(director.containers.size(), 3u);
    for (const Ref<ColorContainer>& container : director.containers)
        EXPECT_FALSE(container->myCollider->enabled());
    director.MakeContainersClickable();
    for (const Ref<ColorContainer>& container : director.containers)
        EXPECT_TRUE(container->myCollider->enabled());
}

// The director through a whole level in the shop, the player's part played by raising what
// the guns and the laser would raise, and by swiping the films off.
class DirectorTest : public LevelTest {
protected:
    DirectorTest() { filmLook.SetFloat("_AlphaTrans", 1.0f); }

    // The garage start at 0 s (with the car chosen, if one is given), up to body spraying at
    // 10.5 s.
    void ToBodySpraying(LevelReference* chosen = nullptr) {
        OpenSavedGame();
        if (chosen != nullptr)
            EventManager::TriggerEvent(EventNames::CurrentLevelReference, *chosen);
        director->StartNewGameRoutine();
        TickUntilRaised("Gameplay Started");
    }

    // What the outline creator leaves for the laser: a path away from its anchor, so the cut
    // ends when the test says.
    void OutlineReady() {
        *outline->points = {{5, 5, 0}, {6, 5, 0}, {6, 6, 0}};
        EventManager::TriggerEvent(EventNames::PointsUpdated);
    }

    // The whole level from the garage start: the body is done at 12 s, the outline ready at
    // 15 s, the cut done at 16 s, the right half at 25 s; the right film is swiped off from
    // 27 s, the left half is done 5 s after the right film is off, and its film is swiped off
    // 2 s after its removal starts.
    void PlayLevel(LevelReference* chosen = nullptr) {
        ToBodySpraying(chosen);
        RaiseAt(12.0, EventNames::FinishedSprayingCar);
        TickUntil(15.0);
        OutlineReady();
        RaiseAt(16.0, EventNames::FinishedLaserCutting);
        RaiseAt(25.0, EventNames::FinishedSprayingRight);
        TickUntil(27.0);
        SwipeFilmOff(Side::Right);
        TickUntilRaised("Sticker Right Removed");
        rightOff = TimeOf("Sticker Right Removed");
        RaiseAt(rightOff + 5.0, EventNames::FinishedSprayingLeft);
        TickUntilRaised("Start Removing Left Sticker");
        TickUntil(TimeOf("Start Removing Left Sticker") + 2.0);
        SwipeFilmOff(Side::Left);
        TickUntilRaised("Sticker Left Removed");
        leftOff = TimeOf("Sticker Left Removed");
        TickUntilRaised("Game Over Routine Is Done");
    }

    void RaiseAt(double seconds, const EventName& event) {
        TickUntil(seconds);
        EventManager::TriggerEvent(event);
    }

    // The spans of game time during which the container rig's controller was enabled.
    void WatchTheRig() {
        everyTick = [this] {
            if (rigAnimator->enabled() == (rigSpans.size() % 2 == 1)) return;
            rigSpans.push_back(Now());
        };
    }

    Vector3 CameraAt() const { return rig->transform().position(); }
    bool PlayingSmoke() const {
        for (const Ref<ParticleSystem>& smoke : director->carTireSmokeTrailParticles) {
            if (smoke->isPlaying()) return true;
        }
        return false;
    }
    std::string_view BaseState() const { return carBase->GetCurrentAnimatorStateInfo().name; }

    double rightOff = -1.0;
    double leftOff = -1.0;
    std::vector<double> rigSpans;
};

TEST_F(DirectorTest, FromTheGarageTheCarIsPlacedAt3Point5AndTheBodyOpensAt10Point5) {
    OpenSavedGame();
    director->StartNewGameRoutine();
    TickUntil(1.0);
    EXPECT_TRUE(spotLight->GetCurrentAnimatorStateInfo().IsName("SpotLightDisappear"));
    TickUntilRaised("Gameplay Started");
    EXPECT_EQ(TimeOf("Update Reference Event"), 3.5);
    EXPECT_EQ(TimeOf("LevelReference:Reference Updated"), 3.5);
    EXPECT_EQ(TimeOf("Gameplay Starting Routine"), 4.0);
    EXPECT_EQ(TimeOf("Gameplay Started"), 10.5);
    EXPECT_FALSE(carBase->applyRootMotion);
    EXPECT_TRUE(spotLight->GetCurrentAnimatorStateInfo().IsName("SpotLightAppear"));
    EXPECT_TRUE(carBase->GetCurrentAnimatorStateInfo().IsName("CarBaseAppear"));
    // The containers came in and can be tapped, the car gun has faded in.
    for (ColorContainer* container : containers) {
        EXPECT_TRUE(container->gameObject().activeSelf());
        EXPECT_TRUE(container->myCollider->enabled());
    }
    EXPECT_EQ(carGunBody.GetColor("_BaseColor").a, 1.0f);
}

TEST_F(DirectorTest, EachStageOpensAfterItsTimeAndTheFilmsHoldTheirRoutines) {
    PlayLevel();
    EXPECT_EQ(TimeOf("Start Picking Sticker"), 14.0);
    EXPECT_EQ(TimeOf("Start Removing Right Sticker"), 26.0);
    // The right film was swiped off, not skipped.
    EXPECT_GT(rightOff, 27.0);
    EXPECT_EQ(TimeOf("Start Spraying Left"), rightOff + 4.0);
    EXPECT_EQ(TimeOf("Start Removing Left Sticker"), rightOff + 6.0);
    EXPECT_GT(leftOff, rightOff + 8.0);
    EXPECT_EQ(TimeOf("Game Over Routine Is Done"), leftOff + 5.5);
    EXPECT_THAT(recorder.events,
                ::testing::IsSupersetOf({"Start Removing Right Sticker", "Sticker Right Removed",
                                         "Start Spraying Left", "Start Removing Left Sticker",
                                         "Sticker Left Removed", "Game Over Routine Is Done"}));
    EXPECT_TRUE(carBase->applyRootMotion);
    EXPECT_TRUE(carBase->GetCurrentAnimatorStateInfo().IsName("Base360Rotate"));
    EXPECT_FALSE(stickerGun->gameObject().activeSelf());
    EXPECT_FALSE(win->isPlaying());
}

TEST_F(DirectorTest, TheContainerRigRunsOnlyForTheTwoSecondsOfEachAppearance) {
    WatchTheRig();
    PlayLevel();
    EXPECT_THAT(rigSpans, ElementsAre(8.0, 10.0, 21.0, 23.0, rightOff + 2.0, rightOff + 4.0));
}

TEST_F(DirectorTest, TheCutIsFollowedByTheLaserLeavingTheSilhouetteFadingAndTheRightHalfOpening) {
    ToBodySpraying();
    RaiseAt(12.0, EventNames::FinishedSprayingCar);
    TickUntil(15.0);
    OutlineReady();
    EXPECT_EQ(trailLook.GetColor("_Color"), Color(0.9f, 0.2f, 0.1f, 1.0f));
    Material& silhouette = *director->silhouetteMaterialRight;
    EXPECT_EQ(silhouette.GetFloat("_EmissionAct"), 1.0f);
    RaiseAt(16.0, EventNames::FinishedLaserCutting);

    TickUntil(18.0 - kTick);
    EXPECT_EQ(silhouette.GetFloat("_AlphaTrans"), 1.0f);
    // From 18 s the silhouette and the cut trail fade at 1.2 a second: 54 frames of 1/64 s.
    Tick();
    EXPECT_EQ(silhouette.GetFloat("_EmissionAct"), 0.0f);
    EXPECT_LT(silhouette.GetFloat("_AlphaTrans"), 1.0f);
    Tick(52);
    EXPECT_GT(silhouette.GetFloat("_AlphaTrans"), 0.0f);
    EXPECT_GT(trailLook.GetColor("_Color").a, 0.0f);
    EXPECT_EQ(director->silhouetteMaterialLeft->GetFloat("_AlphaTrans"), 1.0f);
    Tick();
    EXPECT_EQ(silhouette.GetFloat("_AlphaTrans"), 0.0f);
    EXPECT_EQ(trailLook.GetColor("_Color"), Color(0.9f, 0.2f, 0.1f, 0.0f));
    Tick();
    EXPECT_EQ(director->silhouetteMaterialLeft->GetFloat("_AlphaTrans"), 0.0f);

    TickUntil(20.0 - kTick);
    EXPECT_TRUE(laser->gameObject().activeSelf());
    Tick();
    EXPECT_FALSE(laser->gameObject().activeSelf());
    TickUntil(23.0 - kTick);
    EXPECT_FALSE(containers[0]->myCollider->enabled());
    Tick();
    EXPECT_TRUE(containers[0]->myCollider->enabled());
}

TEST_F(DirectorTest, TheCameraIsAskedForEachStagesViewpointAtItsTime) {
    OpenSavedGame();
    director->StartNewGameRoutine();
    const Vector3 start = CameraAt();
    TickUntil(7.0 - kTick);
    EXPECT_EQ(CameraAt(), start);
    Tick();
    EXPECT_NE(CameraAt(), start);
    TickUntilRaised("Gameplay Started");
    EXPECT_TRUE(Approximately(CameraAt(), carSprayView->transform().position()));
    EXPECT_TRUE(Approximately(rig->transform().rotation(), carSprayView->transform().rotation()));
    EXPECT_EQ(camera->fieldOfView, 51.0f);

    RaiseAt(12.0, EventNames::FinishedSprayingCar);
    TickUntil(12.5 - kTick);
    EXPECT_EQ(CameraAt(), carSprayView->transform().position());
    Tick();
    EXPECT_NE(CameraAt(), carSprayView->transform().position());
    TickUntil(22.0);
    EXPECT_TRUE(Approximately(CameraAt(), director->sprayCameraZoomPos));
    EXPECT_TRUE(Approximately(rig->transform().rotation(), Quaternion::identity));
    EXPECT_EQ(camera->fieldOfView, 31.0f);
}

TEST_F(DirectorTest, TheCameraGoesBackToWhereItStartedOnceTheLeftFilmIsOff) {
    const Vector3 start = rig->transform().position();
    PlayLevel();
    TickUntil(leftOff + 10.0);
    EXPECT_TRUE(Approximately(CameraAt(), start));
}

TEST_F(DirectorTest, TyreSmokeStopsWhenTheCarIsPresentedAndPlaysOnlyAsItDrivesOut) {
    double smokeSeen = -1.0;
    everyTick = [&] {
        if (smokeSeen < 0.0 && Now() > 4.0 && PlayingSmoke()) smokeSeen = Now();
    };
    PlayLevel();
    ASSERT_THAT(director->carTireSmokeTrailParticles, SizeIs(2));
    EXPECT_LT(smokeSeen, 0.0);
    director->PlayCarLeavingShop();
    TickUntil(Now() + 10.0);
    EXPECT_GT(smokeSeen, 0.0);
    EXPECT_TRUE(PlayingSmoke());
}

TEST_F(DirectorTest, TheRemovalFlagsStayUpUntilTheNextCarIsPlaced) {
    PlayLevel();
    Tick(64 * 5);
    EXPECT_TRUE(director->stickerRightRemoved);
    EXPECT_TRUE(director->stickerLeftRemoved);
    director->StartNewGameRoutine();
    TickUntil(Now() + 3.5 - kTick);
    EXPECT_TRUE(director->stickerRightRemoved);
    Tick();
    EXPECT_FALSE(director->stickerRightRemoved);
    EXPECT_FALSE(director->stickerLeftRemoved);
}

// The exit turn steps the angle values themselves, read back from 0 to 360: from 0 it goes up
// three quarters of a turn, from 300 down a twelfth.
TEST_F(DirectorTest, TheExitTurnFollowsTheNumberLineOfTheAngle) {
    struct Case {
        float from;
        float direction;
        double seconds;
    };
    OpenSavedGame();
    for (const Case& test : {Case{0.0f, 1.0f, 270.0 / 70.0}, Case{300.0f, -1.0f, 30.0 / 70.0}}) {
        SCOPED_TRACE(test.from);
        carBase->Play("Idle");
        carBase->transform().SetEulerAngles({0, test.from, 0});
        const double start = Now();
        director->PlayCarLeavingShop();
        float last = test.from;
        bool steady = true;
        while (BaseState() != "CarBaseGroundLevel" && Now() < start + 10.0) {
            Tick();
            const float yaw = carBase->transform().eulerAngles().y;
            steady = steady && (yaw - last) * test.direction >= 0.0f;
            last = yaw;
        }
        EXPECT_TRUE(steady);
        EXPECT_EQ(last, 270.0f);
        EXPECT_NEAR(Now() - start, test.seconds, 2.0 * kTick);
        TickUntil(Now() + 9.0);
        EXPECT_TRUE(director->carLeftShop);
        director->carLeftShop = false;
    }
}

TEST_F(DirectorTest, TheCarDrivesOutOnTheTimelineAndIsThenPutOutOfSight) {
    PlayLevel();
    // Already facing the door: it drives out at once.
    carBase->transform().SetEulerAngles({0, 270, 0});
    const double turned = Now();
    director->PlayCarLeavingShop();
    EXPECT_TRUE(carBase->GetCurrentAnimatorStateInfo().IsName("CarBaseGroundLevel"));
    TickUntil(turned + 2.0 - kTick);
    EXPECT_FALSE(exitPlayer->isPlaying());
    Tick();
    EXPECT_TRUE(exitPlayer->isPlaying());
    TickUntil(turned + 4.5);
    ExpectNear(carBase->transform().localPosition(), kDrivenOut * 0.5f, 0.1f);
    TickUntil(turned + 7.0 - kTick);
    EXPECT_FALSE(director->carLeftShop);
    Tick();
    EXPECT_TRUE(director->carLeftShop);
    EXPECT_FALSE(exitPlayer->isPlaying());
    ExpectNear(carBase->transform().localPosition(), kDrivenOut, 0.1f);
    TickUntil(turned + 8.0);
    EXPECT_EQ(carBase->transform().position(), Vector3(0, -10, 0));
}

// Once the car has driven out nothing of it is drawn, its smoke and sticker parts included; the
// next car placed shows again, its tyre smoke handed to the director.
TEST_F(DirectorTest, NothingOfTheCarShowsOnceItHasDrivenOutUntilTheNextCarIsPlaced) {
    PlayLevel();
    carBase->transform().SetEulerAngles({0, 270, 0});
    director->PlayCarLeavingShop();
    std::vector<GameObject*> parts = {Body(), RightSurface(), LeftSurface(), RightFilm(),
                                      LeftFilm()};
    while (!director->carLeftShop) {
        for (const GameObject* part : {Body(), RightSurface(), LeftSurface()})
            ASSERT_TRUE(part->activeInHierarchy()) << part->name() << " before it has left";
        Tick();
    }
    for (const GameObject* part : parts)
        EXPECT_FALSE(part->activeInHierarchy()) << part->name();
    for (const Ref<ParticleSystem>& smoke : director->carTireSmokeTrailParticles)
        EXPECT_FALSE(smoke->gameObject().activeInHierarchy());

    director->carLeftShop = false;
    director->StartNewGameRoutine();
    while (TimeOf("Gameplay Started", 2) < 0.0)
        Tick();
    EXPECT_TRUE(Body()->activeInHierarchy());
    EXPECT_TRUE(RightFilm()->transform().parent()->gameObject().activeInHierarchy());
    ASSERT_THAT(director->carTireSmokeTrailParticles, SizeIs(2));
    for (const Ref<ParticleSystem>& smoke : director->carTireSmokeTrailParticles)
        EXPECT_TRUE(smoke->gameObject().activeInHierarchy());
}

// A car whose films have no animation controller: said once when it is placed; the films
// still come off under the swipe and the level ends as usual.
TEST_F(DirectorTest, FilmsWithoutAnimationStillComeOffAndTheLevelEnds) {
    LevelReference& plain = MakeCar("Plain", {.filmAnimators = false});
    PlayLevel(&plain);
    EXPECT_EQ(TimeOf("Start Spraying Left"), rightOff + 4.0);
    EXPECT_EQ(TimeOf("Game Over Routine Is Done"), leftOff + 5.5);
    EXPECT_EQ(WarningsNaming("LevelManager"), 1);
    EXPECT_EQ(WarningsNaming("AnimationsManager"), 0);
    EXPECT_EQ(WarningsNaming("Animator"), 0);
}

// A film that nothing can peel would hold the level for ever: the director says so once and
// goes on as if it were off.
TEST_F(DirectorTest, AFilmNothingCanPeelDoesNotHoldTheLevel) {
    LevelReference& bare = MakeCar("Bare", {.filmRemovers = false});
    ToBodySpraying(&bare);
    RaiseAt(12.0, EventNames::FinishedSprayingCar);
    RaiseAt(16.0, EventNames::FinishedLaserCutting);
    RaiseAt(25.0, EventNames::FinishedSprayingRight);
    TickUntilRaised("Start Spraying Left");
    EXPECT_EQ(TimeOf("Start Spraying Left"), 30.0);
    RaiseAt(32.0, EventNames::FinishedSprayingLeft);
    TickUntilRaised("Game Over Routine Is Done");
    EXPECT_EQ(TimeOf("Game Over Routine Is Done"), 38.5);
    EXPECT_FALSE(director->stickerRightRemoved);
    EXPECT_EQ(WarningsNaming("AnimationsManager: nothing peels the right film"), 1);
    EXPECT_EQ(WarningsNaming("AnimationsManager: nothing peels the left film"), 1);
}

// A director with none of its parts: one line names them, and its routines still raise their
// events at their times.
class BareDirectorTest : public SceneTest {
protected:
    BareDirectorTest() {
        recorder.Attach(bus);
        Load();
    }
    EventManager& bus = Create("EventManager").AddComponent<EventManager>();
    BusRecorder recorder;
    AnimationsManager& director = Create("Director").AddComponent<AnimationsManager>();
};

TEST_F(BareDirectorTest, SaysOnceWhatItMissesAndStillRaisesItsEvents) {
    // Waking asks for nothing.
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 0);
    director.StartGameplayRoutine();
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains(
        "AnimationsManager on \"Director\" is missing carSprayCameraLocation, winParticles, "
        "spotLightAnimator, carBaseAnimator, colorContainersAnimator, laserGun, stickerSprayGun, "
        "carSprayGun, LineRendererMaterial, a TimelinePlayer for the car's exit"));
    director.StartPickingStickerRoutine();
    director.StartLaserCuttingRoutine();
    director.StartFinishedLaserCuttingRoutine();
    director.PlayCarLeavingShop();
    Step(60 * 10);
    EXPECT_THAT(recorder.events, ElementsAre("Start Picking Sticker", "Gameplay Started"));
    EXPECT_TRUE(director.carLeftShop);
    // The rest is the camera rig, said once however often it is asked for.
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(world.log.Contains("AnimationsManager: no CameraHandle"));
}

}  // namespace
}  // namespace tarnwick
