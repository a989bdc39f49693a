/*
 * Checks how the level manager answers events on the bus: it clones the chosen car's parts into
 * the shop, hands their materials and animators to the director and the guns, and switches objects
 * as stages end. A test opens a first run or a saved game and then mostly uses Build to choose a
 * car and have it built; later events move the level from stage to stage. After a build `record`
 * holds the clones, while references such as `roadster` keep the templates. Settings writes,
 * milestones, warnings and bus events are recorded and compared afterwards.
 */
#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "support/ExpectNear.h"
#include "support/LevelTest.h"

namespace tarnwick {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class LevelManagerTest : public LevelTest {
protected:
    // "Current LevelReference" from the garages, then the director's "Update Reference Event".
    void Build(LevelReference& car) {
        // The second event does the building and uses the car chosen last. That choice is kept, so
        // sending the second event on its own builds the same car again.
        EventManager::TriggerEvent(EventNames::CurrentLevelReference, car);
        EventManager::TriggerEvent(EventNames::UpdateReferenceEvent);
    }
    static std::string NameOf(const GameObject* object) {
        return object != nullptr ? object->name() : "(none)";
    }
    // The names of the objects under the car's five parents, parent by parent.
    std::vector<std::vector<std::string>> PartsInTheShop() const {
        std::vector<std::vector<std::string>> parts;
        // The order is body, right surface, left surface, right film, left film, and the expected
        // lists in the tests follow it.
        for (const GameObject* parent : {carMeshParent, filledRightParent, filledLeftParent,
                                         filmRightParent, filmLeftParent}) {
            // Added before the children are read, so a parent without children still gives an
            // empty list and the result keeps five entries.
            parts.emplace_back();
            for (const Transform* child : parent->transform().children())
                parts.back().push_back(child->gameObject().name());
        }
        return parts;
    }
    std::vector<SettingsWrite> LevelCounterWrites() const {
        std::vector<SettingsWrite> found;
        for (const SettingsWrite& write : world.settings.writes()) {
            if (write.key == SaveManager::CURRENT_LEVEL) found.push_back(write);
        }
        return found;
    }
    static Material* OwnMaterialOf(GameObject* part) {
        // `true` makes the search reach inactive objects, which is needed because the body and the
        // right side are off after a build. A part without a plain renderer must have a skinned
        // one, as the second lookup is used unchecked.
        if (auto* plain = part->GetComponentInChildren<MeshRenderer>(true))
            return plain->material();
        return part->GetComponentInChildren<SkinnedMeshRenderer>(true)->material();
    }
    int NoCarWarnings() const { return WarningsNaming("LevelManager: no car to build"); }
};

TEST_F(LevelManagerTest, TheFirstRunBuildsTheEleventhCarUnderItsParentsAndAnnouncesIt) {
    OpenFirstRun();
    Tick();
    // The whole sequence is compared, so an extra or misplaced event fails too. The car must be
    // ready before "Gameplay Starting Routine", the event that shows its body.
    EXPECT_THAT(recorder.events,
                ElementsAre("DisableGarageDisplay", "No Save Initialize Game",
                            "Update Reference Event", "LevelReference:Reference Updated",
                            "Gameplay Starting Routine", "First Game Ever"));
    EXPECT_THAT(PartsInTheShop(),
                ElementsAre(ElementsAre("Roadster Body"), ElementsAre("Roadster Right Surface"),
                            ElementsAre("Roadster Left Surface"),
                            ElementsAre("Roadster Right Film"), ElementsAre("Roadster Left Film")));
    // Clones in the shop, not the templates of the library.
    EXPECT_NE(Body(), roadster->_carTemplate.Get());
    // Clones live in the running scene and templates in the prefab scene, so a template moved into
    // the shop would fail here.
    EXPECT_EQ(&Body()->scene(), &runtime.scene());
    EXPECT_EQ(&roadster->_carTemplate->scene(), &runtime.prefabs());
    EXPECT_EQ(world.analytics.events().front(),
              (RecordingAnalytics::Event{"Tarnwick: New Level Started", 0.0f}));
    // The outline creator heard "Reference Updated" with the clones in the record.
    EXPECT_EQ(outline->carMesh, &panel);
}

TEST_F(LevelManagerTest, BuildingStoresTheLevelCounterAndCountsOneMore) {
    OpenFirstRun();
    Tick();
    // The counter is written before it is raised: 4 is stored while 5 is kept in memory, then 5 is
    // stored and 6 kept. The stored number belongs to the level just built.
    EXPECT_THAT(LevelCounterWrites(),
                ElementsAre(SettingsWrite{"CurrentLevel", SettingsKind::Int, "4"}));
    EXPECT_EQ(game->currentLevel, 5);
    Build(*roadster);
    EXPECT_THAT(LevelCounterWrites(), SizeIs(2));
    EXPECT_EQ(LevelCounterWrites().back().value, "5");
    EXPECT_EQ(game->currentLevel, 6);
}

TEST_F(LevelManagerTest, ASavedCounterAtTheTopOfItsRangeStaysThereWithOneWarning) {
    world.settings.SetInt(SaveManager::CURRENT_LEVEL, std::numeric_limits<int>::max());
    OpenSavedGame();
    Build(*roadster);
    Build(*roadster);
    // Both builds still write the counter, with an unchanged value. Adding one to the largest int
    // would overflow, which is undefined for a signed type, so the counter stays where it is.
    EXPECT_THAT(LevelCounterWrites(),
                ElementsAre(SettingsWrite{"CurrentLevel", SettingsKind::Int, "2147483647"},
                            SettingsWrite{"CurrentLevel", SettingsKind::Int, "2147483647"}));
    EXPECT_EQ(game->currentLevel, std::numeric_limits<int>::max());
    EXPECT_EQ(WarningsNaming("the level counter (\"CurrentLevel\") is at its largest"), 1);
}

TEST_F(LevelManagerTest, EachPartsOwnMaterialAndFilmAnimatorReachTheDirectorAndTheGuns) {
    OpenSavedGame();
    Build(*roadster);
    Material* body = OwnMaterialOf(Body());
    Material* rightFill = OwnMaterialOf(RightSurface());
    Material* leftFill = OwnMaterialOf(LeftSurface());
    Material* rightFilm = OwnMaterialOf(RightFilm());
    Material* leftFilm = OwnMaterialOf(LeftFilm());
    // Each part needs an instance of its own: with a shared material, painting one part would also
    // change whatever else uses that material.
    for (Material* own : {body, rightFill, leftFill, rightFilm, leftFilm}) {
        EXPECT_NE(own, nullptr);
        EXPECT_NE(own, &bodyPaint);
        EXPECT_NE(own, &surfacePaint);
        EXPECT_NE(own, &filmLook);
    }
    // The director's silhouette materials come from the films and its fill materials from the
    // surfaces. The sticker gun gets the same two fills, the car gun the body's material.
    EXPECT_EQ(director->silhouetteMaterialRight, rightFilm);
    EXPECT_EQ(director->silhouetteMaterialLeft, leftFilm);
    EXPECT_EQ(director->fillMaterialRight, rightFill);
    EXPECT_EQ(director->fillMaterialLeft, leftFill);
    EXPECT_EQ(stickerGun->fillMatRight, rightFill);
    EXPECT_EQ(stickerGun->fillMatLeft, leftFill);
    EXPECT_EQ(carGun->fillMat, body);
    // Only the right film glows around the outline; the shared look is left alone.
    EXPECT_EQ(rightFilm->GetFloat("_EmissionAct", -1.0f), 1.0f);
    // The -1 is the fallback for a missing property, so reading 0 shows that the left film was
    // switched off explicitly.
    EXPECT_EQ(leftFilm->GetFloat("_EmissionAct", -1.0f), 0.0f);
    EXPECT_FALSE(filmLook.HasProperty("_EmissionAct"));

    EXPECT_EQ(director->stickerRightAnimator.Get(), RightFilm()->GetComponent<Animator>());
    EXPECT_EQ(director->stickerLeftAnimator.Get(), LeftFilm()->GetComponent<Animator>());
    // The film's remover plays the film's own clone.
    EXPECT_EQ(RightFilm()->GetComponent<StickerRemover>()->myStickerAnimator.Get(),
              director->stickerRightAnimator.Get());
    // The car's viewpoint reaches both the director and the record. The containers' second place
    // and the sticker sprayer's start depend on it.
    EXPECT_EQ(director->sprayCameraZoomPos, Vector3(0.5f, 1.0f, 27.0f));
    EXPECT_EQ(record.sprayCameraZoomPos, Vector3(0.5f, 1.0f, 27.0f));

    // The two smokes that are on; the spare one is off.
    ASSERT_THAT(director->carTireSmokeTrailParticles, SizeIs(2));
    EXPECT_EQ(NameOf(&director->carTireSmokeTrailParticles[0]->gameObject()), "Smoke Left");
    EXPECT_EQ(NameOf(&director->carTireSmokeTrailParticles[1]->gameObject()), "Smoke Right");
    EXPECT_TRUE(
        director->carTireSmokeTrailParticles[0]->transform().IsChildOf(Body()->transform()));
}

TEST_F(LevelManagerTest, TheBodyAndTheRightSideWaitForTheirStagesAndTheLeftKeepsItsTemplates) {
    // The Coupe's left surface is off in its template and the Roadster's is on, which tells a
    // copied flag from one the build sets.
    LevelReference& coupe = MakeCar("Coupe", {.leftSurfaceActive = false});
    OpenSavedGame();
    Build(*roadster);
    // The build forces these three off whatever the template says. They come on later: the body at
    // the starting routine, the right film after the car is sprayed, the right surface after the
    // laser cut.
    EXPECT_FALSE(Body()->activeSelf());
    EXPECT_FALSE(RightSurface()->activeSelf());
    EXPECT_FALSE(RightFilm()->activeSelf());
    EXPECT_TRUE(LeftSurface()->activeSelf());
    EXPECT_TRUE(LeftFilm()->activeSelf());
    Build(coupe);
    EXPECT_FALSE(LeftSurface()->activeSelf());
    EXPECT_TRUE(LeftFilm()->activeSelf());
}

TEST_F(LevelManagerTest, ASecondCarDestroysEveryCloneOfTheFirstAndPutsTheCarBack) {
    LevelReference& coupe = MakeCar("Coupe");
    OpenSavedGame();
    Build(*roadster);
    // Copied before the second build, because the record is then overwritten with the new clones.
    // A Ref to a destroyed object reads as null, so the old clones can still be checked.
    const std::vector<Ref<GameObject>> first = {
        record._carTemplate, record._carFilledRightSideTemplate, record._carFilledLeftSideTemplate,
        record._carAnimatedRightSideTemplate, record._carAnimatedLeftSideTemplate};
    // Moved, turned and flagged, so that the resets checked below have something to undo.
    car->transform().SetLocalPosition({1, 2, 3});
    car->transform().SetLocalRotation(Quaternion::Euler(0, 135, 0));
    director->stickerRightRemoved = director->stickerLeftRemoved = true;

    Build(coupe);
    for (const Ref<GameObject>& old : first)
        EXPECT_EQ(old.Get(), nullptr);
    EXPECT_THAT(PartsInTheShop(),
                ElementsAre(ElementsAre("Coupe Body"), ElementsAre("Coupe Right Surface"),
                            ElementsAre("Coupe Left Surface"), ElementsAre("Coupe Right Film"),
                            ElementsAre("Coupe Left Film")));
    EXPECT_EQ(car->transform().localPosition(), Vector3::zero);
    EXPECT_EQ(car->transform().localRotation(), Quaternion::identity);
    EXPECT_FALSE(director->stickerRightRemoved);
    EXPECT_FALSE(director->stickerLeftRemoved);
    // The templates are untouched.
    EXPECT_FALSE(roadster->_carTemplate->destroyed());
    // The lists above were compared before a frame ran, so the old clones must leave at once; a
    // frame later nothing has changed.
    Tick();
    EXPECT_THAT(PartsInTheShop(), Each(SizeIs(1)));
}

TEST_F(LevelManagerTest, AChosenCarIsBuiltForEveryLevelUntilAnotherIsChosen) {
    LevelReference& coupe = MakeCar("Coupe");
    LevelReference& pickup = MakeCar("Pickup");
    OpenSavedGame();
    std::vector<std::string> built;
    // Sends the build request without choosing a car, so the second level depends on the choice
    // being kept.
    const auto level = [&] {
        EventManager::TriggerEvent(EventNames::UpdateReferenceEvent);
        built.push_back(NameOf(Body()));
    };
    EventManager::TriggerEvent(EventNames::CurrentLevelReference, coupe);
    level();
    level();
    EventManager::TriggerEvent(EventNames::CurrentLevelReference, pickup);
    level();
    EXPECT_THAT(built, ElementsAre("Coupe Body", "Coupe Body", "Pickup Body"));
}

TEST_F(LevelManagerTest, TheContainersStandForTheBodyThenForTheSticker) {
    OpenSavedGame();
    Build(*roadster);
    const Transform& place = containersRig->transform();
    ExpectNear(place.position(), Vector3{-3, 1, -7} + Vector3{-20.5f, -4.7f, 11.64f}, 1e-5f);
    EXPECT_TRUE(Approximately(place.rotation(), Quaternion::Euler(0, -62.5f, 0)));

    EventManager::TriggerEvent(EventNames::FinishedLaserCutting);
    // The first vector is the Roadster's sprayCameraZoomPos, so this place changes with the car:
    // (0.5, 1, 27) + (0, -5.5, 28) = (0.5, -4.5, 55). The turn of -62.5 degrees from the body
    // stage is also undone.
    ExpectNear(place.position(), Vector3{0.5f, 1.0f, 27.0f} + Vector3{0, -5.5f, 28}, 1e-5f);
    EXPECT_EQ(place.rotation(), Quaternion::identity);
}

// Each stage's end switches its objects and reports its milestone; the two level milestones
// carry the number stored under "CurretReferenceIndex".
TEST_F(LevelManagerTest, TheStagesSwitchTheirObjectsAndReportTheirMilestones) {
    world.settings.SetInt(SaveManager::CURRET_REFERENCE_INDEX, 7);
    OpenSavedGame();
    EXPECT_FALSE(laser->gameObject().activeSelf());
    EXPECT_FALSE(carGun->gameObject().activeSelf());
    EXPECT_FALSE(stickerGun->gameObject().activeSelf());
    Build(*roadster);

    // Switches off the left side, which the build had left on as in its templates, and shows the
    // body for spraying.
    EventManager::TriggerEvent(EventNames::GameplayStartingRoutine);
    EXPECT_TRUE(carGun->gameObject().activeSelf());
    EXPECT_TRUE(Body()->activeSelf());
    EXPECT_FALSE(RightSurface()->activeSelf());
    EXPECT_FALSE(LeftSurface()->activeSelf());
    EXPECT_FALSE(LeftFilm()->activeSelf());

    EventManager::TriggerEvent(EventNames::FinishedSprayingCar);
    EXPECT_TRUE(RightFilm()->activeSelf());

    // Three different values make the rule for the laser's place visible: x is kept while y and z
    // are halved, which gives (2, 2, 3).
    director->rightCameraZoomPos = {2, 4, 6};
    EventManager::TriggerEvent(EventNames::PointsUpdated);
    EXPECT_TRUE(laser->gameObject().activeSelf());
    EXPECT_TRUE(laserTrail->activeSelf());
    EXPECT_EQ(laser->transform().position(), Vector3(2, 2, 3));
    EXPECT_EQ(trailLook.GetColor("_Color"), Color(0.9f, 0.2f, 0.1f, 1.0f));

    // Both surfaces come on together here, but the left film waits until the right side has been
    // sprayed.
    EventManager::TriggerEvent(EventNames::FinishedLaserCutting);
    EXPECT_TRUE(stickerGun->gameObject().activeSelf());
    EXPECT_TRUE(RightSurface()->activeSelf());
    EXPECT_TRUE(LeftSurface()->activeSelf());
    EXPECT_FALSE(LeftFilm()->activeSelf());

    EventManager::TriggerEvent(EventNames::FinishedSprayingRight);
    EXPECT_TRUE(LeftFilm()->activeSelf());
    EventManager::TriggerEvent(EventNames::StickerRightRemoved);
    EXPECT_TRUE(director->stickerRightRemoved);
    EventManager::TriggerEvent(EventNames::FinishedSprayingLeft);
    EventManager::TriggerEvent(EventNames::StickerLeftRemoved);
    EXPECT_TRUE(director->stickerLeftRemoved);
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);

    using Event = RecordingAnalytics::Event;
    // The list must match exactly and in order. "Sticker Removed" appears once although both sides
    // were peeled, and the milestones between the first and the last carry no number.
    EXPECT_THAT(world.analytics.events(),
                ElementsAre(Event{"Tarnwick: New Level Started", 7.0f},
                            Event{"Tarnwick: Finished Spraying Car Body", std::nullopt},
                            Event{"Tarnwick: Finished Laser Cutting", std::nullopt},
                            Event{"Tarnwick: Finished Spraying Right Sticker", std::nullopt},
                            Event{"Tarnwick: Sticker Removed", std::nullopt},
                            Event{"Tarnwick: Finished Completely With Right Side", std::nullopt},
                            Event{"Tarnwick: Finished Spraying Left Sticker", std::nullopt},
                            Event{"Tarnwick: Level Completed", 7.0f}));
}

// The sprayer's place scales with the depth of the car's sticker viewpoint; its sweep ends on
// the mirror image across the car's centre plane.
TEST_F(LevelManagerTest, TheStickerSprayerSweepsAcrossTheCarsCentrePlane) {
    struct Case {
        float depth;
        Vector3 start;
    };
    // Each start is (-2.8, -1.5, 4.5) times depth / 27. A depth of 13.5 halves it; -27 flips the
    // signs, so that sweep runs from x = 2.8 to x = -2.8.
    for (const Case& test : {Case{27.0f, {-2.8f, -1.5f, 4.5f}}, Case{13.5f, {-1.4f, -0.75f, 2.25f}},
                             Case{-27.0f, {2.8f, 1.5f, -4.5f}}}) {
        SCOPED_TRACE(test.depth);
        LevelReference& car = MakeCar("Depth " + std::to_string(test.depth),
                                      {.sprayCameraZoomPos = {0, 0, test.depth}});
        // The game opens on the first pass; the later cars are made and built in the same running
        // scene.
        if (!runtime.scene().loaded()) OpenSavedGame();
        Build(car);
        EventManager::TriggerEvent(EventNames::PointsUpdated);
        const Vector3 at = stickerGun->transform().position();
        EXPECT_FLOAT_EQ(at.x, test.start.x);
        EXPECT_FLOAT_EQ(at.y, test.start.y);
        EXPECT_FLOAT_EQ(at.z, test.start.z);
        EXPECT_EQ(stickerGun->startPos, at);
        EXPECT_EQ(stickerGun->endPos, Vector3(-at.x, at.y, at.z));
    }
}

TEST_F(LevelManagerTest, UnAttachingSkipsAContainerSwitchedOffItselfButNotOneUnderAnOffParent) {
    OpenSavedGame();
    Build(*roadster);
    BringContainersIn();
    containers[1]->gameObject().SetActive(false);
    EventManager::TriggerEvent(EventNames::FinishedSprayingCar);
    // One routine runs on each container that is on. The absence of a warning shows that the
    // middle one was passed over, not asked and refused.
    EXPECT_EQ(containers[0]->runningRoutineCount(), 1u);
    EXPECT_EQ(containers[1]->runningRoutineCount(), 0u);
    EXPECT_EQ(containers[2]->runningRoutineCount(), 1u);
    EXPECT_EQ(WarningsNaming("A routine cannot start on the inactive object Container"), 0);

    // Only the container's own flag counts: under a switched-off rig each one is asked, and
    // the engine refuses each routine.
    containers[1]->gameObject().SetActive(true);
    // Switching off the parent leaves each child's own flag on, so all three pass the check on
    // that flag. There were no such warnings before, so the three counted below come from this
    // event.
    containersRig->SetActive(false);
    EventManager::TriggerEvent(EventNames::FinishedSprayingRight);
    EXPECT_EQ(WarningsNaming("A routine cannot start on the inactive object Container"), 3);
}

// Without a chosen car and without an eleventh entry there is nothing to build: one warning,
// no clone, no counter written, no milestone; the opening does not start either.
TEST_F(LevelManagerTest, FewerThanElevenCarsAndNoChosenLevelBuildNothingAndStartNothing) {
    // Leaves indices 0 to 9, one short of the eleventh entry that a first run falls back on.
    sequencer->cars.resize(10);
    OpenFirstRun();
    Tick();
    EXPECT_EQ(NoCarWarnings(), 1);
    EXPECT_TRUE(world.log.Contains("no level was chosen and `cars` has only 10 entries"));
    EXPECT_EQ(Count("LevelReference:Reference Updated"), 0);
    EXPECT_THAT(PartsInTheShop(), Each(IsEmpty()));
    EXPECT_THAT(LevelCounterWrites(), IsEmpty());
    EXPECT_EQ(game->currentLevel, 4);
    EXPECT_THAT(world.analytics.events(), IsEmpty());
    // "Gameplay Starting Routine" came from the start-up: nothing shows and nothing opens.
    EXPECT_EQ(Count("Gameplay Starting Routine"), 1);
    EXPECT_FALSE(carGun->gameObject().activeSelf());
    Tick(64 * 12);
    EXPECT_EQ(Count("Gameplay Started"), 0);
    EXPECT_TRUE(spotLight->GetCurrentAnimatorStateInfo().IsName("Dark"));

    // Asking again still finds no car, and the warning is not repeated.
    EventManager::TriggerEvent(EventNames::UpdateReferenceEvent);
    EXPECT_EQ(NoCarWarnings(), 1);
    // A car chosen later is built as usual.
    Build(*roadster);
    EXPECT_EQ(NameOf(Body()), "Roadster Body");
}

TEST_F(LevelManagerTest, AFilmWithoutAnimationControllerIsSaidOnceForItsCar) {
    LevelReference& plain = MakeCar("Plain", {.filmAnimators = false});
    OpenSavedGame();
    // Both animators end up null, and a single message names both films.
    Build(plain);
    EXPECT_EQ(director->stickerRightAnimator.Get(), nullptr);
    EXPECT_EQ(director->stickerLeftAnimator.Get(), nullptr);
    EXPECT_EQ(WarningsNaming("LevelManager"), 1);
    EXPECT_TRUE(world.log.Contains(
        "LevelManager: the car \"Plain Body\": its right and left films have no animation "
        "controller"));
    // The car in between makes the third build create fresh clones of Plain, so the warning is
    // remembered for the car and not for its clones. The count covers the manager's other warnings
    // too, so the Roadster adds none.
    Build(*roadster);
    Build(plain);
    EXPECT_EQ(WarningsNaming("LevelManager"), 1);
    // The film is still there to be peeled.
    EXPECT_NE(LeftFilm(), nullptr);
}

}  // namespace
}  // namespace tarnwick
