/*
 * Runs a level as a chain of event handlers: one builds the car, and the later ones switch its
 * parts and the tools on or off as stages end, then start the director's next routine. The build
 * empties the working record of the last car, fills it with new clones, passes their materials and
 * animators on, places the colour containers and announces the record last. Later handlers find
 * the clones through that record, so it has to be filled before they run. References are tested
 * for a live object before use, so a missing part or tool skips its own step and the stage still
 * goes on.
 */
#include "gameplay/LevelManager.h"

#include <limits>

#include <algorithm>
#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/GameManager.h"
#include "data/SaveManager.h"
#include "gameplay/CarSprayPainter.h"
#include "gameplay/ColorContainer.h"
#include "gameplay/SprayPainter.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialVocabulary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "presentation/AnimationsManager.h"

namespace tarnwick {

namespace {

// The entry of `cars` built while no level was chosen.
constexpr std::size_t kDefaultCar = 10;

// Where the containers stand for each stage, from the camera viewpoint of that stage.
constexpr Vector3 kBodyStageOffset{-20.5f, -4.7f, 11.64f};
// Applied about the Y axis alone, to stand the rig at an angle for the body stage; the sticker
// stage uses no rotation.
constexpr float kBodyStageYaw = -62.5f;
// Added to the sprayCameraZoomPos of the car being built, so this place shifts from car to car,
// while the body offset starts from a viewpoint in the scene.
constexpr Vector3 kStickerStageOffset{0.0f, -5.5f, 28.0f};

// The sticker sprayer's place scales with the car's sticker viewpoint, whose depth is 27 on
// the car it was laid out on.
constexpr float kLaidOutDepth = 27.0f;
// At a depth of 27 the sprayer stands exactly here; other depths scale all three components alike.
constexpr Vector3 kSprayerAtLaidOutDepth{-2.8f, -1.5f, 4.5f};

// The paint shader's switch for the film's glow around the sticker outline.

// The clone's own material instance, from the first renderer of the kind in it or below it.
template <class R>
Material* OwnMaterial(const GameObject* clone) {
    // A part that the definition lacks, or one without a renderer of the asked kind, yields null,
    // and that null is passed on to the director and the guns.
    if (clone == nullptr) return nullptr;
    R* renderer = clone->GetComponentInChildren<R>(true);
    return renderer != nullptr ? renderer->material(0) : nullptr;
}

Animator* FirstAnimator(const GameObject* clone) {
    return clone != nullptr ? clone->GetComponentInChildren<Animator>(true) : nullptr;
}

// An Animator alone does not count: without a controller it has nothing to play.
bool HasFilmAnimation(const GameObject* film) {
    const Animator* animator = FirstAnimator(film);
    return animator != nullptr && animator->controller != nullptr;
}

// An empty or dead reference is skipped, which lets the stage handlers name optional parts without
// testing them first.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* live = object.Get()) live->SetActive(active);
}

void SetEmission(Material* material, float value) {
    if (material != nullptr) material->SetFloat(MaterialVocabulary::kEmissionAct, value);
}

// Only clones in the shop: a record that still names templates of the prefab library must not
// destroy them.
void DestroyIfAlive(Scene& shop, Ref<GameObject>& object) {
    // The scene tells the two apart: CloneUnder instantiates into this component's scene, so an
    // object belonging to another scene is not one of its clones.
    GameObject* live = object.Get();
    if (live != nullptr && &live->scene() == &shop) shop.Destroy(*live);
    // Cleared even when nothing was destroyed, so a template reference leaves the record as well.
    object = nullptr;
}

}  // namespace

// The one list of what this component hears, so adding and removing never drift apart.
template <class Action>
void LevelManager::ForEachListener(Action action) {
    // The action is applied to each pair of event name and handler: kStartListening when the
    // component is enabled, kStopListening when it is disabled. A new stage handler needs its
    // entry here and nowhere else.
    action(EventNames::UpdateReferenceEvent,
           Listen<&LevelManager::PickAndUpdateLevelReference>(this));
    action(EventNames::GameplayStartingRoutine, Listen<&LevelManager::EnableCarAndCarSpray>(this));
    action(EventNames::FinishedSprayingCar,
           Listen<&LevelManager::EnableCarAndSilhoutteAndPickingSticker>(this));
    action(EventNames::PointsUpdated, Listen<&LevelManager::EnableLaserCutting>(this));
    action(EventNames::FinishedLaserCutting,
           Listen<&LevelManager::DisableLaserAndEnableSpray>(this));
    action(EventNames::FinishedSprayingRight,
           Listen<&LevelManager::DisableSprayAndPromptRemoveStickerThenRotateCar>(this));
    action(EventNames::FinishedSprayingLeft,
           Listen<&LevelManager::DisableSprayAndPlayEffects>(this));
    action(EventNames::StickerRightRemoved, Listen<&LevelManager::StickerRemovedRight>(this));
    action(EventNames::StickerLeftRemoved, Listen<&LevelManager::StickerRemovedLeft>(this));
    action(EventNames::GameOverRoutineIsDone, Listen<&LevelManager::IncerementLevel>(this));
    action(EventNames::CurrentLevelReference, Listen<&LevelManager::SetLevelReference>(this));
}

void LevelManager::Awake() {
    // The tools start switched off and come on with their stages: the body gun in
    // EnableCarAndCarSpray, the laser in EnableLaserCutting, the sticker gun in
    // DisableLaserAndEnableSpray.
    SetActive(laserGun, false);
    if (SprayPainter* gun = sprayGun.Get()) gun->gameObject().SetActive(false);
    if (CarSprayPainter* gun = carSprayGun.Get()) gun->gameObject().SetActive(false);
}

void LevelManager::OnEnable() {
    // Read before listening starts, so the first handler to run already reports the right number;
    // 0 stands in when nothing is stored.
    referenceNumber = runtime().platform().settings.GetInt(SaveManager::CURRET_REFERENCE_INDEX, 0);
    ForEachListener(kStartListening);
}

void LevelManager::OnDisable() {
    ForEachListener(kStopListening);
}

void LevelManager::SetLevelReference(LevelReference& levelReference) {
    // Keeps a pointer, not a copy, so the definition has to outlive its use here. The car in the
    // shop is untouched until the next build.
    _currentLevel = &levelReference;
}

LevelReference* LevelManager::SourceDefinition() const {
    // A chosen level wins over the list. With 10 entries the size test fails and the result is
    // null; with 11, entry 10 is returned, which may itself be null.
    if (_currentLevel != nullptr) return _currentLevel;
    return cars.size() > kDefaultCar ? cars[kDefaultCar] : nullptr;
}

// Without a car to build nothing is touched: the last car, the level counter and the saved
// progress stay as they are, and the level does not start.
void LevelManager::PickAndUpdateLevelReference() {
    LevelReference* source = SourceDefinition();
    // Set before the null test, so a failed build also clears the previous car's mark and
    // EnableCarAndCarSpray then refuses to start.
    built_ = source;
    if (source == nullptr) {
        const std::string why = cars.size() <= kDefaultCar
                                    ? "`cars` has only " + std::to_string(cars.size()) +
                                          " entries, fewer than the 11 it needs"
                                    : std::string("entry 10 of `cars` is empty");
        noCar_.Say(runtime().platform().log,
                   "LevelManager: no car to build: no level was chosen and " + why +
                       "; the level does not start");
        return;
    }
    EventManager::FireAnalyticsEvent(AnalyticsEvents::NewLevelStarted, referenceNumber);
    // Has to come before cloning: CloneParts overwrites the record's references, and the old
    // clones could then no longer be found through it to be destroyed.
    DestroyOldStuff();
    LevelReference& record = Record();
    CloneParts(*source, record);
    HandOverParts(record);
    CheckFilms(*source, record);
    CenterContainers(true);
    // Raised last, so listeners receive a record whose clones exist, have their materials handed
    // out and are in their starting state.
    EventManager::TriggerEvent(EventNames::ReferenceUpdated, record);
}

GameObject* LevelManager::CloneUnder(const Ref<GameObject>& part, const Ref<Transform>& parent) {
    const GameObject* original = part.Get();
    // A missing template leaves the record's field empty, while a missing parent still gives a
    // clone, just without a parent.
    if (original == nullptr) return nullptr;
    Transform* under = parent.Get();
    if (under == nullptr) {
        noParent_.Say(runtime().platform().log,
                      "LevelManager: a car part has no parent to go under; it stands at the "
                      "scene's root");
    }
    return scene().Instantiate(*original, under);
}

// The record's five object fields become the clones; its camera and outline values come from
// the definition. The garage picture is not the working record's business.
void LevelManager::CloneParts(const LevelReference& source, LevelReference& record) {
    // The source must be a different object from the working record, because DestroyOldStuff has
    // already emptied the record's parts by the time they are read here.
    record._carTemplate = CloneUnder(source._carTemplate, carMeshParent);
    record._carFilledRightSideTemplate =
        CloneUnder(source._carFilledRightSideTemplate, carFilledSideRightParent);
    record._carFilledLeftSideTemplate =
        CloneUnder(source._carFilledLeftSideTemplate, carFilledSideLeftParent);
    record._carAnimatedRightSideTemplate =
        CloneUnder(source._carAnimatedRightSideTemplate, carSilhoutteRightSideParent);
    record._carAnimatedLeftSideTemplate =
        CloneUnder(source._carAnimatedLeftSideTemplate, carSilhoutteLeftSideParent);
    record.sprayCameraZoomPos = source.sprayCameraZoomPos;
    record.overrideOffset = source.overrideOffset;
    record.overridePosition = source.overridePosition;
    record.overrideRotation = source.overrideRotation;
    record.overrideScale = source.overrideScale;
}

LevelManager::PartMaterials LevelManager::OwnMaterials(const LevelReference& record) {
    // The values fill PartMaterials by position: body, right fill, left fill, right film, left
    // film. All are Material pointers, so reordering the struct without this list would swap them
    // with no compile error. Films are looked up by skinned renderer, the other parts by plain
    // mesh renderer.
    return {OwnMaterial<MeshRenderer>(record._carTemplate.Get()),
            OwnMaterial<MeshRenderer>(record._carFilledRightSideTemplate.Get()),
            OwnMaterial<MeshRenderer>(record._carFilledLeftSideTemplate.Get()),
            OwnMaterial<SkinnedMeshRenderer>(record._carAnimatedRightSideTemplate.Get()),
            OwnMaterial<SkinnedMeshRenderer>(record._carAnimatedLeftSideTemplate.Get())};
}

void LevelManager::HandOverParts(const LevelReference& record) {
    const PartMaterials materials = OwnMaterials(record);
    // Only the right film glows around the outline until the cut is done.
    SetEmission(materials.rightFilm, 1.0f);
    SetEmission(materials.leftFilm, 0.0f);
    if (AnimationsManager* director = Director()) {
        HandToDirector(*director, record, materials);
        Transform* root = carParent.Get();
        // Without a root the director's car is set to null, so it does not keep one from an
        // earlier build.
        director->car = root != nullptr ? &root->gameObject() : nullptr;
    }
    // The body and the right side wait for their stages; the left side keeps its template's
    // state until the car is presented.
    SetActive(record._carTemplate, false);
    SetActive(record._carFilledRightSideTemplate, false);
    SetActive(record._carAnimatedRightSideTemplate, false);
    // These are the same fill instances the director received, so the gun and the director act on
    // one material per side.
    if (SprayPainter* gun = sprayGun.Get()) {
        gun->fillMatRight = materials.rightFill;
        gun->fillMatLeft = materials.leftFill;
    }
    if (CarSprayPainter* gun = carSprayGun.Get()) gun->fillMat = materials.body;
}

void LevelManager::HandToDirector(AnimationsManager& director, const LevelReference& record,
                                  const PartMaterials& materials) {
    director.silhouetteMaterialRight = materials.rightFilm;
    director.silhouetteMaterialLeft = materials.leftFilm;
    director.fillMaterialRight = materials.rightFill;
    director.fillMaterialLeft = materials.leftFill;
    // Emptied first, or the list would still hold the smoke of the body just destroyed. A car
    // without a body leaves it empty.
    director.carTireSmokeTrailParticles.clear();
    if (const GameObject* body = record._carTemplate.Get()) {
        for (ParticleSystem* smoke : body->GetComponentsInChildren<ParticleSystem>())
            director.carTireSmokeTrailParticles.emplace_back(smoke);
    }
    // Null when the film is missing or has no Animator. One without a controller is still handed
    // over; CheckFilms reports that case.
    director.stickerRightAnimator = FirstAnimator(record._carAnimatedRightSideTemplate.Get());
    director.stickerLeftAnimator = FirstAnimator(record._carAnimatedLeftSideTemplate.Get());
    // CenterContainers(false) and CenterItems read this value from the director rather than the
    // record, so it must be handed over before those stages.
    director.sprayCameraZoomPos = record.sprayCameraZoomPos;
}

// A film without an animation controller still shows and is still peeled off by its remover,
// only without its animation; the director never waits on the animation itself.
void LevelManager::CheckFilms(const LevelReference& source, const LevelReference& record) {
    // Remembered by the definition's address, so rebuilding the same car does not repeat the
    // warning. A definition whose films both pass is not remembered and is looked at again on its
    // next build.
    if (std::find(filmsReported_.begin(), filmsReported_.end(), &source) != filmsReported_.end())
        return;
    // The clones are examined, and a film that is missing altogether counts as one without a
    // controller.
    const bool right = HasFilmAnimation(record._carAnimatedRightSideTemplate.Get());
    const bool left = HasFilmAnimation(record._carAnimatedLeftSideTemplate.Get());
    if (right && left) return;
    filmsReported_.push_back(&source);
    const GameObject* body = source._carTemplate.Get();
    const std::string car = body != nullptr ? "\"" + body->name() + "\"" : "without a body";
    // With the right film lacking and the left one fine, the first test fails and the second picks
    // "right film has"; the last choice is left for the left film alone, since both being fine
    // returned earlier.
    const char* sides = !right && !left ? "right and left films have"
                        : !right        ? "right film has"
                                        : "left film has";
    runtime().platform().log.Warning("LevelManager: the car " + car + ": its " + sides +
                                     " no animation controller; they show and come off "
                                     "without their animation");
}

void LevelManager::DestroyOldStuff() {
    if (GameManager* game = GameManager::Instance()) {
        // Stored before it is raised: with currentLevel at 4, the settings receive 4 and the
        // counter in memory moves on to 5.
        runtime().platform().settings.SetInt(SaveManager::CURRENT_LEVEL, game->currentLevel);
        // A saved counter at the top of its range (a hand edit) stays there rather than wrap.
        if (game->currentLevel < std::numeric_limits<int>::max()) {
            ++game->currentLevel;
        } else {
            levelCounterFull_.Say(runtime().platform().log,
                                  "LevelManager: the level counter (\"" +
                                      std::string(SaveManager::CURRENT_LEVEL) +
                                      "\") is at its largest and counts no further");
        }
    } else {
        noGameManager_.Say(runtime().platform().log,
                           "LevelManager: no GameManager; the level counter is not kept");
    }
    if (AnimationsManager* director = Director()) {
        // The sticker handlers set these flags to true and do not clear them, so without this
        // reset the new level would begin with its films marked as removed.
        director->stickerLeftRemoved = false;
        director->stickerRightRemoved = false;
    }
    if (Transform* root = carParent.Get()) {
        // The root is kept from car to car while the parts under it are replaced, so the last
        // level's movement and turn have to be undone before new clones go under it.
        root->SetLocalPosition(Vector3::zero);
        root->SetLocalRotation(Quaternion::identity);
    }
    // The right-hand object of each pair decides for both of its pair.
    LevelReference& record = Record();
    Scene& shop = scene();
    DestroyIfAlive(shop, record._carTemplate);
    if (record._carFilledRightSideTemplate) {
        DestroyIfAlive(shop, record._carFilledRightSideTemplate);
        DestroyIfAlive(shop, record._carFilledLeftSideTemplate);
    }
    if (record._carAnimatedRightSideTemplate) {
        DestroyIfAlive(shop, record._carAnimatedRightSideTemplate);
        DestroyIfAlive(shop, record._carAnimatedLeftSideTemplate);
    }
    // The last car's exit switched the car off; the next one shows.
    if (Transform* root = carParent.Get()) root->gameObject().SetActive(true);
}

void LevelManager::CenterContainers(bool sprayCar) {
    // The containers are moved through the parent of the first one, so entry 0 must be live even
    // if the others are.
    const ColorContainer* first = colorContainers.empty() ? nullptr : colorContainers[0].Get();
    Transform* rig = first != nullptr ? first->transform().parent() : nullptr;
    if (rig == nullptr) {
        noContainers_.Say(runtime().platform().log,
                          "LevelManager: the first colour container or its parent is missing; "
                          "the containers stay where they are");
        return;
    }
    AnimationsManager* director = Director();
    if (director == nullptr) return;
    if (!sprayCar) {
        // The offset is added along the world axes: a zoom position of (1, 2, 3) puts the rig at
        // (1, -3.5, 31).
        rig->SetPositionAndRotation(director->sprayCameraZoomPos + kStickerStageOffset,
                                    Quaternion::identity);
        return;
    }
    const Transform* view = director->carSprayCameraLocation.Get();
    if (view == nullptr) {
        noCameraLocation_.Say(runtime().platform().log,
                              "LevelManager: the director has no carSprayCameraLocation; the "
                              "containers stay where they are for the car body");
        return;
    }
    // Only the viewpoint's position is used. Its rotation does not turn the offset, so rotating
    // the viewpoint leaves the containers where they are.
    rig->SetPositionAndRotation(view->position() + kBodyStageOffset,
                                Quaternion::Euler(0.0f, kBodyStageYaw, 0.0f));
}

// Each product is worked out before its division, as the layout was measured.
void LevelManager::CenterItems(Vector3 cameraPos) {
    if (GameObject* laser = laserGun.Get()) {
        // Keeps x and halves height and depth: a camera at (1, 4, -20) puts the laser at (1, 2,
        // -10).
        laser->transform().SetPosition({cameraPos.x, cameraPos.y * 0.5f, cameraPos.z * 0.5f});
    }
    SprayPainter* gun = sprayGun.Get();
    AnimationsManager* director = Director();
    if (gun == nullptr || director == nullptr) return;
    // The sprayer follows the director's zoom depth, not cameraPos. A depth of 54 is twice the
    // laid-out one and gives (-5.6, -3, 9).
    const float z = director->sprayCameraZoomPos.z;
    const Vector3 at{z * kSprayerAtLaidOutDepth.x / kLaidOutDepth,
                     z * kSprayerAtLaidOutDepth.y / kLaidOutDepth,
                     z * kSprayerAtLaidOutDepth.z / kLaidOutDepth};
    gun->transform().SetPosition(at);
    gun->startPos = at;
    // The end mirrors the start across x = 0, so a start at x = -5.6 ends at x = 5.6 with the same
    // height and depth.
    gun->endPos = {-at.x, at.y, at.z};
}

// Only the container's own flag counts, whatever its parents.
void LevelManager::UnAttachAllContainers() {
    for (const Ref<ColorContainer>& container : colorContainers) {
        ColorContainer* live = container.Get();
        if (live != nullptr && live->gameObject().activeSelf()) live->UnAttach();
    }
}

void LevelManager::EnableCarAndCarSpray() {
    if (built_ == nullptr) return;  // said once when building failed
    if (CarSprayPainter* gun = carSprayGun.Get()) gun->gameObject().SetActive(true);
    LevelReference& record = Record();
    SetActive(record._carTemplate, true);
    // HandOverParts left the left film and left fill in their templates' state, so they are hidden
    // here to present the body without its sticker parts. The right film was already switched off
    // there.
    SetActive(record._carFilledRightSideTemplate, false);
    SetActive(record._carAnimatedLeftSideTemplate, false);
    SetActive(record._carFilledLeftSideTemplate, false);
    // Started last, so the gun and the parts are already in their state for this stage when the
    // routine begins.
    if (AnimationsManager* director = Director()) director->StartGameplayRoutine();
}

void LevelManager::EnableCarAndSilhoutteAndPickingSticker() {
    EventManager::FireAnalyticsEvent(AnalyticsEvents::FinishedSprayingCar, referenceNumber);
    UnAttachAllContainers();
    // The right film has been hidden since the build. The left one waits until the right side has
    // been sprayed.
    SetActive(Record()._carAnimatedRightSideTemplate, true);
    if (AnimationsManager* director = Director()) director->StartPickingStickerRoutine();
}

void LevelManager::EnableLaserCutting() {
    AnimationsManager* director = Director();
    // Placed before being switched on, so anything that runs on activation sees the final
    // position. Without a director the laser still comes on, wherever it last stood.
    if (director != nullptr) CenterItems(director->rightCameraZoomPos);
    SetActive(laserTrail, true);
    SetActive(laserGun, true);
    if (director != nullptr) director->StartLaserCuttingRoutine();
}

void LevelManager::DisableLaserAndEnableSpray() {
    EventManager::FireAnalyticsEvent(AnalyticsEvents::FinishedLaserCutting, referenceNumber);
    // Moves the containers from the body's viewpoint to the sticker's. The sprayer needs no
    // placing here, because CenterItems did that when the laser stage began.
    CenterContainers(false);
    if (SprayPainter* gun = sprayGun.Get()) gun->gameObject().SetActive(true);
    LevelReference& record = Record();
    SetActive(record._carFilledRightSideTemplate, true);
    // Both fills come on together, since the handlers of the later stages do not touch them.
    SetActive(record._carFilledLeftSideTemplate, true);
    if (AnimationsManager* director = Director()) director->StartFinishedLaserCuttingRoutine();
}

void LevelManager::DisableSprayAndPromptRemoveStickerThenRotateCar() {
    EventManager::FireAnalyticsEvent(AnalyticsEvents::FinishedSprayingRightSticker,
                                     referenceNumber);
    UnAttachAllContainers();
    // Hidden since EnableCarAndCarSpray, the left film returns now that the right side is sprayed.
    SetActive(Record()._carAnimatedLeftSideTemplate, true);
    if (AnimationsManager* director = Director()) director->StartFinishedSprayingRightRoutine();
}

void LevelManager::DisableSprayAndPlayEffects() {
    EventManager::FireAnalyticsEvent(AnalyticsEvents::FinishedSprayingLeftSticker, referenceNumber);
    // No part changes state at this point: the containers are let go and the director takes over
    // with its closing routine.
    UnAttachAllContainers();
    if (AnimationsManager* director = Director()) director->StartFinishedSprayingRoutine();
}

void LevelManager::StickerRemovedRight() {
    // The removal milestones are sent for the right film alone; the left handler sends none, so a
    // level that loses both films reports them once.
    EventManager::FireAnalyticsEvent(AnalyticsEvents::StickerRemoved, referenceNumber);
    EventManager::FireAnalyticsEvent(AnalyticsEvents::FinishedCompletelyWithRightSide,
                                     referenceNumber);
    // Just a flag for the director, with no routine started from here; DestroyOldStuff lowers it
    // for the next car.
    if (AnimationsManager* director = Director()) director->stickerRightRemoved = true;
}

void LevelManager::StickerRemovedLeft() {
    if (AnimationsManager* director = Director()) director->stickerLeftRemoved = true;
}

void LevelManager::IncerementLevel() {
    // Reports the milestone and changes no number. The level counter moves in DestroyOldStuff,
    // when the next car is built.
    EventManager::FireAnalyticsEvent(AnalyticsEvents::LevelCompleted, referenceNumber);
}

LevelReference& LevelManager::Record() {
    // Tested on each call, so the authored record is used whenever it is set. Otherwise a single
    // own record is made and kept, which lets the next build find and destroy the clones this one
    // stored.
    if (currentLevelReferenceSO != nullptr) return *currentLevelReferenceSO;
    if (!ownRecord_) {
        noRecord_.Say(runtime().platform().log,
                      "LevelManager: no working record (currentLevelReferenceSO); it keeps "
                      "one of its own");
        ownRecord_ = std::make_unique<LevelReference>();
    }
    return *ownRecord_;
}

AnimationsManager* LevelManager::Director() {
    // Looked up anew on each call rather than cached, and may be null, so callers test the result
    // before using it.
    AnimationsManager* director = AnimationsManager::Instance();
    if (director == nullptr) {
        noDirector_.Say(runtime().platform().log,
                        "LevelManager: no AnimationsManager; the car's parts reach no director "
                        "and no stage is presented");
    }
    return director;
}

}  // namespace tarnwick
