#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/CarBodyShape.h"
#include "data/LevelReference.h"
#include "data/StickerSO.h"
#include "gameplay/LaserBeam.h"
#include "gameplay/OutlinePointsCreator.h"
#include "gameplay/SlotProperty.h"
#include "gameplay/StickerRemover.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "presentation/AnimationsManager.h"
#include "support/SprayShopTest.h"

namespace tarnwick {

// The whole paint shop of one car, built in code on the spraying corner of SprayShopTest (its
// camera rig at (0, 0, -10) looking along +z, the guns, the containers, now 3 units in front of
// the car so the orbit keeps them in view). The car at the origin is made of procedural meshes:
// a body 4 long, 1.6 wide and 1.4 high whose flanks carry the sticker's texture layout, the two
// sticker surfaces on those flanks and the two films just outside them, each film with its
// appear and peel clips, its remover and its swipe hint. Beside it: the outline creator, the
// laser gun (its beam's reach the least, 0.05) with its nozzle and idle hint, the anchor and its
// sparks, the cut trail and 100 trail markers; the director with the cut trail's material; a
// star sticker whose outline sprite runs round its edge.
//
// The level sequencer and the director's routines do not exist yet: nothing moves the level
// from phase to phase. A test does what they would, through the helpers named after them
// below, and steps the frames the players' touches take.
class PaintShopTest : public SprayShopTest {
protected:
    static constexpr int kMarkers = 100;
    static constexpr Vector3 kSprayCameraZoomPos{0, 0.5f, -10};
    static constexpr Vector3 kStickerCameraZoomPos{0, 0.5f, -8};

    PaintShopTest() {
        containersRig->transform().SetPosition({0, -1, -3});
        rig->zoomSpeed = 4.0f;
        BuildCar();
        BuildOutline();
        BuildLaser();
        BuildDirector();
        MakeSticker();
    }

    // Stands in for LevelManager::PickAndUpdateLevelReference once the five parts are in place:
    // takes the parts' own materials and controllers for the director and the guns, marks the
    // right film to glow, hides the body, the right surface and the right film, and raises
    // "Reference Updated". (The containers stay where this scene has them.)
    void PickAndUpdateLevelReference() {
        bodyPaint = bodyRenderer->material(0);
        rightFill = rightSideRenderer->material(0);
        leftFill = leftSideRenderer->material(0);
        rightSilhouette = rightFilmRenderer->material(0);
        leftSilhouette = leftFilmRenderer->material(0);
        director->silhouetteMaterialRight = rightSilhouette;
        director->silhouetteMaterialLeft = leftSilhouette;
        director->fillMaterialRight = rightFill;
        director->fillMaterialLeft = leftFill;
        rightSilhouette->SetFloat("_EmissionAct", 1.0f);
        leftSilhouette->SetFloat("_EmissionAct", 0.0f);
        placed._carTemplate = body;
        placed._carFilledRightSideTemplate = rightSide;
        placed._carFilledLeftSideTemplate = leftSide;
        placed._carAnimatedRightSideTemplate = rightFilm;
        placed._carAnimatedLeftSideTemplate = leftFilm;
        placed.sprayCameraZoomPos = kSprayCameraZoomPos;
        director->stickerRightAnimator = rightFilmAnimator;
        director->stickerLeftAnimator = leftFilmAnimator;
        director->sprayCameraZoomPos = placed.sprayCameraZoomPos;
        for (GameObject* part : {body, rightSide, rightFilm})
            part->SetActive(false);
        stickerGun->fillMatRight = rightFill;
        stickerGun->fillMatLeft = leftFill;
        carGun->fillMat = bodyPaint;
        EventManager::TriggerEvent(EventNames::ReferenceUpdated, placed);
    }

    // Loads the scene and plays the road up to body spraying: the car is placed; on "Gameplay
    // Starting Routine" LevelManager::EnableCarAndCarSpray shows the body and hides the other
    // sides; the director's opening fades the car gun in, brings the containers in, raises
    // "Gameplay Started" and makes them tappable.
    void StartLevel() {
        Load();
        Step();
        EventManager::TriggerEvent(EventNames::UpdateReferenceEvent);
        PickAndUpdateLevelReference();
        body->SetActive(true);
        for (GameObject* part : {rightSide, leftFilm, leftSide})
            part->SetActive(false);
        carGun->SprayerAppear();
        StepUntil([&] { return carGun->matToSpray != nullptr; });
        ContainersAppear();
        EventManager::TriggerEvent(EventNames::GameplayStarted);
        director->MakeContainersClickable();
    }

    // What the container rig's "ColorsAppear" animation does: shows the containers at rest.
    void ContainersAppear() {
        for (ColorContainer* container : containers)
            container->gameObject().SetActive(true);
    }

    // Stands in for LevelManager::UnAttachAllContainers: every container shown flies off.
    void UnAttachAllContainers() {
        for (ColorContainer* container : containers) {
            if (container->gameObject().activeSelf()) container->UnAttach();
        }
        StepUntil([&] {
            return std::none_of(containers.begin(), containers.end(),
                                [](ColorContainer* c) { return c->gameObject().activeSelf(); });
        });
    }

    // A tap on the container as the player sees it: a press and a lift over it.
    void Tap(const ColorContainer& container) {
        world.input.Press(ScreenPointOf(container.gameObject())).Lift();
        Step(2);
    }

    // The player's road to one more colour: a tap asks for the colour menu, the colour is
    // confirmed (as the colour picker will), a second tap sends the container to the gun;
    // steps until it sits there.
    void LoadColor(ColorContainer& container, ColorSO& color) {
        Tap(container);
        container.PickedAColor(color);
        Tap(container);
        StepUntil([&] { return container.runningRoutineCount() == 0; });
    }

    // Holds a finger on the play area for the frames, then lifts it.
    void Spray(int frames) {
        world.input.Press(kPlayArea).Hold(frames - 2).Lift();
        Step(frames + 1);
    }

    // Holds a finger on the play area until the event is raised, then lifts it.
    void SprayUntil(EventName doneEvent) {
        const int before = Count(doneEvent.text());
        world.input.Press(kPlayArea);
        StepUntil([&] { return Count(doneEvent.text()) > before; });
        world.input.Lift();
        Step(2);
    }

    // Stands in for LevelManager::EnableCarAndSilhoutteAndPickingSticker and the director's
    // sticker-picking routine ("Finished Spraying Car"): the containers leave, the right film
    // shows and plays "StickerAppear", the car gun fades out and is switched off, the camera
    // goes back to its own rotation at the car's sticker viewpoint.
    void PickingSticker() {
        UnAttachAllContainers();
        rightFilm->SetActive(true);
        rightFilmAnimator->Play("StickerAppear");
        carGun->SprayerDisappear();
        StepUntil([&] { return carGun->runningRoutineCount() == 0; });
        carGun->gameObject().SetActive(false);
        rig->StartZoomInOutLocation(true, director->sprayCameraZoomPos, true, Quaternion::identity,
                                    true);
        StepUntil([&] { return rig->runningRoutineCount() == 0; });
    }

    // What the sticker picker does when the player previews and confirms the sticker.
    void PickSticker(StickerSO& sticker) {
        director->PreviewSticker(sticker);
        StepUntil([&] { return !rig->moving; });
        director->PickedASticker(sticker);
        EventManager::TriggerEvent(EventNames::PickedASticker, sticker);
    }

    // Stands in for LevelManager::EnableLaserCutting ("Points Updated") with CenterItems, and
    // the director's StartLaserCuttingRoutine: the laser gun is placed before the camera and
    // switched on with its trail, the cut trail shows, the gun fades in and extends its beam;
    // steps until the player may cut.
    void EnableLaserCutting() {
        const Vector3 camera = director->rightCameraZoomPos;
        laserGun->transform().SetPosition({camera.x, camera.y * 0.5f, camera.z * 0.5f});
        const float z = director->sprayCameraZoomPos.z;
        const Vector3 gunAt{z * -2.8f / 27.0f, z * -1.5f / 27.0f, z * 4.5f / 27.0f};
        stickerGun->transform().SetPosition(gunAt);
        stickerGun->startPos = gunAt;
        stickerGun->endPos = {-gunAt.x, gunAt.y, gunAt.z};
        trail->gameObject().SetActive(true);
        laserGun->SetActive(true);
        Color shown = cutTrail.GetColor("_Color");
        shown.a = 1.0f;
        cutTrail.SetColor("_Color", shown);
        laser->LaserAppear();
        StepUntil([&] { return laser->canCut; });
    }

    // Drags a finger so that the laser's anchor runs through the points in order: the finger
    // moves by the anchor's way divided by the movement factor, as a fraction of the screen.
    // The drag starts where the whole way stays on the screen.
    void DragAnchorAlong(const std::vector<Vector3>& points, int framesPerPoint = 2) {
        const Vector2 screen = world.input.screenSize();
        const float factor = laser->deltaLaserMovementFactor;
        std::vector<Vector2> way;
        Vector2 finger{0, 0};
        Vector2 low{0, 0}, high{0, 0};
        for (std::size_t i = 1; i < points.size(); ++i) {
            finger.x += (points[i].x - points[i - 1].x) / factor * screen.x;
            finger.y += (points[i].y - points[i - 1].y) / factor * screen.y;
            way.push_back(finger);
            low = {std::min(low.x, finger.x), std::min(low.y, finger.y)};
            high = {std::max(high.x, finger.x), std::max(high.y, finger.y)};
        }
        // Above the button along the bottom, clear of the screen's edges.
        const Vector2 start{(screen.x - (high.x - low.x)) * 0.5f - low.x,
                            (screen.y + 200.0f - (high.y - low.y)) * 0.5f - low.y};
        world.input.Press(start);
        for (const Vector2& step : way)
            world.input.MoveTo(start + step, framesPerPoint);
        world.input.Lift();
        Step(1 + static_cast<int>(way.size()) * framesPerPoint + 1);
    }

    // Stands in for LevelManager::DisableLaserAndEnableSpray ("Finished Laser Cutting") and the
    // director's routine after the cut: the laser retracts, fades and is switched off, the
    // sticker gun and both sticker surfaces are switched on, the gun fades in, the containers
    // come back at rest (in front of the camera again) and are made tappable.
    void DisableLaserAndEnableSpray() {
        containersRig->transform().SetPositionAndRotation({0, -1, -3}, Quaternion::identity);
        stickerGun->gameObject().SetActive(true);
        rightSide->SetActive(true);
        leftSide->SetActive(true);
        laser->LaserDisappear();
        StepUntil([&] { return laser->runningRoutineCount() == 0; });
        laserGun->SetActive(false);
        stickerGun->SprayerAppear();
        StepUntil([&] { return stickerGun->runningRoutineCount() == 0; });
        ContainersAppear();
        director->MakeContainersClickable();
    }

    // Stands in for LevelManager's "Finished Spraying Right" handler and the director's
    // routine after it, up to the swipe: containers off, left film shown, the gun fades out,
    // "Start Removing Right Sticker".
    void PromptRemoveRightSticker() {
        UnAttachAllContainers();
        leftFilm->SetActive(true);
        stickerGun->SprayerDisappear();
        EventManager::TriggerEvent(EventNames::StartRemovingRightSticker);
    }

    // The rest of that routine once the right film is off: the car base turns the car half
    // round, the sticker gun fades in, the containers come back, "Start Spraying Left".
    void TurnCarAndStartSprayingLeft() {
        director->stickerRightRemoved = true;  // LevelManager::StickerRemovedRight
        car->transform().SetRotation(Quaternion::Euler(0, 180, 0));
        stickerGun->SprayerAppear();
        StepUntil([&] { return stickerGun->runningRoutineCount() == 0; });
        ContainersAppear();
        director->MakeContainersClickable();
        EventManager::TriggerEvent(EventNames::StartSprayingLeft);
    }

    // Stands in for LevelManager::DisableSprayAndPlayEffects and the director's last routine,
    // up to the swipe: containers off, the gun fades out, "Start Removing Left Sticker".
    void PromptRemoveLeftSticker() {
        UnAttachAllContainers();
        stickerGun->SprayerDisappear();
        EventManager::TriggerEvent(EventNames::StartRemovingLeftSticker);
    }

    // A horizontal swipe over the play area: `pixels` to the right (negative: to the left)
    // over the frames, then a lift.
    void Swipe(float pixels, int frames) {
        world.input.Press({540, 1300}).MoveTo({540 + pixels, 1300}, frames).Lift();
        Step(frames + 2);
    }

    // The stages a test skips to.
    void SprayTheBody() {
        StartLevel();
        LoadColor(*containers[0], red);
        SprayUntil(EventNames::FinishedSprayingCar);
    }
    void CutTheStar() {
        SprayTheBody();
        PickingSticker();
        PickSticker(star);
        EnableLaserCutting();
        std::vector<Vector3> way = *laser->myPoints;
        DragAnchorAlong(way);
    }

    float SprayPosition(const Material& material, int slot) const {
        return material.GetFloat(SlotProperty("_SprayPosition", slot), 99.0f);
    }

    // The events of the level's road, in the order raised, without the colour menu's and the
    // containers' own.
    std::vector<std::string> Milestones() const {
        static const std::vector<std::string> kRoad = {
            "Finished Spraying Car",   "StickerSO:Picked a Sticker",
            "Points Updated",          "Finished Laser Cutting",
            "Finished Spraying Right", "Start Removing Right Sticker",
            "Sticker Right Removed",   "Start Spraying Left",
            "Finished Spraying Left",  "Start Removing Left Sticker",
            "Sticker Left Removed"};
        std::vector<std::string> milestones;
        for (const std::string& event : recorder.events) {
            if (std::find(kRoad.begin(), kRoad.end(), event) != kRoad.end()) {
                milestones.push_back(event);
            }
        }
        return milestones;
    }

    CarBodyShape shape;
    Mesh bodyMesh;
    Mesh rightSideMesh;
    Mesh leftSideMesh;
    Mesh rightFilmMesh;
    Mesh leftFilmMesh;
    Material carBody{"Paint", "Car Body"};
    Material stickerFill{"Paint", "StickerFill"};
    Material stickerFilm{"StickerFilm", "StickerFilm"};
    Material cutTrail{"Unlit", "Cut Trail"};
    Material laserGunBody{"Lit", "Laser Gun Body"};
    Material laserGunGlass{"Lit", "Laser Gun Glass"};
    // The parts' own instances, once the car is placed.
    Material* bodyPaint = nullptr;
    Material* rightFill = nullptr;
    Material* leftFill = nullptr;
    Material* rightSilhouette = nullptr;
    Material* leftSilhouette = nullptr;

    AnimationClip rightAppear{"Right Film Appear", 0.5f};
    AnimationClip rightPeel{"Right Film Peel", 1.0f};
    AnimationClip leftAppear{"Left Film Appear", 0.5f};
    AnimationClip leftPeel{"Left Film Peel", 1.0f};
    AnimatorController rightFilmMoves{"Right Film"};
    AnimatorController leftFilmMoves{"Left Film"};

    GameObject* body = nullptr;
    GameObject* rightSide = nullptr;
    GameObject* leftSide = nullptr;
    GameObject* rightFilm = nullptr;
    GameObject* leftFilm = nullptr;
    MeshRenderer* bodyRenderer = nullptr;
    MeshRenderer* rightSideRenderer = nullptr;
    MeshRenderer* leftSideRenderer = nullptr;
    SkinnedMeshRenderer* rightFilmRenderer = nullptr;
    SkinnedMeshRenderer* leftFilmRenderer = nullptr;
    Animator* rightFilmAnimator = nullptr;
    Animator* leftFilmAnimator = nullptr;
    StickerRemover* rightRemover = nullptr;
    StickerRemover* leftRemover = nullptr;
    // The level sequencer's working record of the car in the shop.
    LevelReference placed;

    OutlinePointsCreator* creator = nullptr;
    GameObject* laserGun = nullptr;
    LaserBeam* laser = nullptr;
    LineRenderer* beam = nullptr;
    LineRenderer* trail = nullptr;
    GameObject* anchor = nullptr;
    GameObject* markers = nullptr;
    IndicatorHandle* laserHint = nullptr;
    AnimationsManager* director = nullptr;

    Sprite starOutline{"Star Outline", nullptr, {0, 0, 1, 1}, StarOutline()};
    StickerSO star;

private:
    // A five-pointed star round the middle of the sticker, from its top point clockwise, with
    // a point halfway along each edge.
    static std::vector<Vector2> StarOutline() {
        std::vector<Vector2> corners;
        for (int i = 0; i < 10; ++i) {
            const float angle = 1.5707964f - static_cast<float>(i) * 0.62831855f;
            const float reach = i % 2 == 0 ? 1.0f : 0.45f;
            corners.push_back(
                {0.5f + 0.09f * reach * std::cos(angle), 0.5f + 0.42f * reach * std::sin(angle)});
        }
        std::vector<Vector2> outline;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Vector2 next = corners[(i + 1) % corners.size()];
            outline.push_back(corners[i]);
            outline.push_back((corners[i] + next) * 0.5f);
        }
        return outline;
    }

    void BuildCar() {
        shape.length = 4.0f;
        shape.width = 1.6f;
        shape.height = 1.4f;
        bodyMesh = shape.Body("Body");
        rightSideMesh = shape.Flank(Side::Right, 0.01f, 12, 6, "Right Side");
        leftSideMesh = shape.Flank(Side::Left, 0.01f, 12, 6, "Left Side");
        rightFilmMesh = shape.Flank(Side::Right, 0.03f, 12, 6, "Right Film");
        leftFilmMesh = shape.Flank(Side::Left, 0.03f, 12, 6, "Left Film");
        stickerFilm.SetFloat("_AlphaTrans", 1.0f);
        for (int slot = 1; slot <= 3; ++slot) {
            carBody.SetFloat(SlotProperty("_SprayPosition", slot), -8.0f);
            stickerFill.SetFloat(SlotProperty("_SprayPosition", slot), -9.0f);
        }

        body = &Create("Body", &car->transform());
        bodyRenderer = &body->AddComponent<MeshRenderer>();
        bodyRenderer->mesh = &bodyMesh;
        bodyRenderer->sharedMaterials = {&carBody};
        rightSide = &Surface("Right Side", rightSideMesh, rightSideRenderer);
        leftSide = &Surface("Left Side", leftSideMesh, leftSideRenderer);
        MakeFilmMoves(rightAppear, rightPeel, rightFilmMoves, -1.0f);
        MakeFilmMoves(leftAppear, leftPeel, leftFilmMoves, 1.0f);
        rightFilm = &Film("Right Film", rightFilmMesh, rightFilmMoves, Side::Right,
                          rightFilmRenderer, rightFilmAnimator, rightRemover);
        leftFilm = &Film("Left Film", leftFilmMesh, leftFilmMoves, Side::Left, leftFilmRenderer,
                         leftFilmAnimator, leftRemover);
    }

    GameObject& Surface(const char* name, Mesh& mesh, MeshRenderer*& renderer) {
        GameObject& object = Create(name, &car->transform());
        renderer = &object.AddComponent<MeshRenderer>();
        renderer->mesh = &mesh;
        renderer->sharedMaterials = {&stickerFill};
        return object;
    }

    // The film slides in from outside its flank, and peels towards the rear and away from it,
    // then hides.
    static void MakeFilmMoves(AnimationClip& appear, AnimationClip& peel, AnimatorController& moves,
                              float outwards) {
        appear.AddTrack(
            "Film", AnimatedProperty::LocalPosition,
            AnimationCurve({{0.0f, Vector3{0, 0, 0.3f * outwards}}, {0.5f, Vector3::zero}}));
        peel.AddTrack(
            "Film", AnimatedProperty::LocalPosition,
            AnimationCurve({{0.0f, Vector3::zero}, {1.0f, Vector3{-1.5f, 0.5f, 1.0f * outwards}}}));
        peel.AddTrack("Film", AnimatedProperty::Active,
                      AnimationCurve({{0.0f, true}, {1.0f, false}}));
        moves.AddState("StickerAppear", &appear);
        moves.AddState("StickerDisappear", &peel);
    }

    GameObject& Film(const char* name, Mesh& mesh, AnimatorController& moves, Side side,
                     SkinnedMeshRenderer*& renderer, Animator*& animator,
                     StickerRemover*& remover) {
        GameObject& object = Create(name, &car->transform());
        animator = &object.AddComponent<Animator>();
        animator->controller = &moves;
        animator->applyRootMotion = false;
        remover = &object.AddComponent<StickerRemover>();
        remover->myStickerAnimator = animator;
        remover->mySide = side;
        GameObject& sheet = Create("Film", &object.transform());
        renderer = &sheet.AddComponent<SkinnedMeshRenderer>();
        renderer->mesh = &mesh;
        renderer->sharedMaterials = {&stickerFilm};
        GameObject& hint = Create("Swipe Hint", &object.transform());
        IndicatorHandle& handle = hint.AddComponent<IndicatorHandle>();
        GameObject& hand = Create("Hand", &hint.transform());
        hand.SetActive(false);
        handle.indicatorObject = &hand;
        return object;
    }

    void BuildOutline() {
        GameObject& offset = Create("Point Adjusting Offset");
        creator = &Create("Outline").AddComponent<OutlinePointsCreator>();
        creator->pointAdjustingOffset = &offset.transform();
    }

    void BuildLaser() {
        GameObject& offScreen = Create("Laser Off Screen");
        offScreen.transform().SetPosition({0, -50, 0});
        markers = &Create("Trail Markers");
        for (int i = 0; i < kMarkers; ++i)
            Create("Marker " + std::to_string(i + 1), &markers->transform());
        anchor = &Create("Anchor");
        Create("Sparks", &anchor->transform()).SetActive(false);
        trail = &Create("Laser Trail").AddComponent<LineRenderer>();
        trail->sharedMaterials = {&cutTrail};
        trail->gameObject().SetActive(false);
        laserGun = &Create("Laser Gun");
        beam = &laserGun->AddComponent<LineRenderer>();
        laser = &laserGun->AddComponent<LaserBeam>();
        GameObject& nozzle = Create("Nozzle", &laserGun->transform());
        nozzle.transform().SetLocalPosition({0, 0, 0.3f});
        GameObject& hint = Create("Laser Hint", &laserGun->transform());
        laserHint = &hint.AddComponent<IndicatorHandle>();
        GameObject& hand = Create("Hand", &hint.transform());
        hand.SetActive(false);
        laserHint->indicatorObject = &hand;
        laserGunBody.SetColor("_BaseColor", {0.3f, 0.3f, 0.4f, 1});
        laserGunGlass.SetColor("_BaseColor", {1, 0.2f, 0.1f, 1});
        cutTrail.SetColor("_Color", {1, 0.5f, 0.1f, 0});
        laser->offScreenPosition = &offScreen.transform();
        laser->anchor = &anchor->transform();
        laser->laserNozzle = &nozzle.transform();
        laser->laserGunMat = &laserGunBody;
        laser->laserGunMat2 = &laserGunGlass;
        laser->laserTrajectoryEffectPoolParent = markers;
        laser->outlinePointsCreator = creator;
        laser->trailLR = trail;
        laser->appearDisappearSpeed = 6.0f;
        laser->extendRetractSpeed = 30.0f;
        // The star is small beside the usual reach: the anchor must pass close to each point.
        laser->beamRange = 0.05f;
        laserGun->SetActive(false);
    }

    void BuildDirector() {
        Animator& rigAnimator = containersRig->AddComponent<Animator>();
        rigAnimator.SetEnabled(false);
        director = &Create("Director").AddComponent<AnimationsManager>();
        director->colorContainersAnimator = &rigAnimator;
        director->laserGun = laser;
        director->stickerSprayGun = stickerGun;
        director->carSprayGun = carGun;
        director->LineRendererMaterial = &cutTrail;
    }

    void MakeSticker() {
        star.name = "Star";
        star._spriteToGetOutline = &starOutline;
        star.stickerCameraZoomPos = kStickerCameraZoomPos;
        star.yOffset = 0.05f;
    }
};

}  // namespace tarnwick
