#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/CarBodyShape.h"
#include "data/StickerSO.h"
#include "gameplay/SlotProperty.h"
#include "platform/render/Sprite.h"
#include "support/LevelTest.h"

namespace tarnwick {

// A level of the paint shop played by the player's touches, on LevelTest's shop (the level
// sequencer and the director run it from stage to stage). Its car is made of procedural
// meshes, as templates in the prefab library: a body 4 long, 1.6 wide and 1.4 high at the
// origin whose flanks carry the sticker's texture layout, the two sticker surfaces on those
// flanks, and the two films just outside them, each film with clips that slide it on and peel
// it off (its child "Film" moves away and hides), its remover and its swipe hint. The car base
// turns the car half round for the left side. The sticker is a star whose outline sprite runs
// round its edge. The camera rig turns and orbits at 20 degrees a second; the body's viewpoint
// and the sticker viewpoints keep the containers and the car in view; the laser's beam reaches
// 0.05 and it has 100 trail markers.
//
// The colour and sticker menus are not in this shop: a test confirms a colour on the container
// (ColorContainer::PickedAColor) and the sticker through the director, as the menus do.
class PaintShopTest : public LevelTest {
protected:
    static constexpr Vector3 kSprayCameraZoomPos{0, 3, -27};
    static constexpr Vector3 kStickerCameraZoomPos{0, 1.5f, -20};
    static constexpr int kMarkers = 100;

    PaintShopTest() {
        // The containers stand 20.5 left of, 4.7 below and 11.64 beyond this view, turned
        // 62.5 degrees: it looks at them, and past them at the car.
        carSprayView->transform().SetPositionAndRotation({17.8f, 4.7f, -10.1f},
                                                         Quaternion::Euler(0, -60, 0));
        rig->rotationSpeed = 20.0f;
        laser->beamRange = 0.05f;
        Transform& pool = laser->laserTrajectoryEffectPoolParent->transform();
        for (auto i = static_cast<int>(pool.childCount()); i < kMarkers; ++i)
            Create("Marker " + std::to_string(i), &pool);
        BuildCar();
        MakeSticker();
    }

    // From the garage: the star car is chosen and the level starts; ticks until body spraying
    // opens and the camera has reached the body's viewpoint.
    void StartLevel() {
        OpenSavedGame();
        EventManager::TriggerEvent(EventNames::CurrentLevelReference, *starCar);
        director->StartNewGameRoutine();
        TickUntilRaised("Gameplay Started");
        TickUntilTrue([&] { return rig->runningRoutineCount() == 0; });
    }

    void TickUntilTrue(const std::function<bool()>& done, int maxFrames = 64 * 60) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return;
            Tick();
        }
        ADD_FAILURE() << "not reached within " << maxFrames << " frames";
    }

    // A tap on the container as the player sees it: a press and a lift over it.
    void Tap(const ColorContainer& container) {
        world.input.Press(ScreenPointOf(container.gameObject())).Lift();
        Tick(2);
    }

    // The player's road to one more colour: a tap asks for the colour menu, the colour is
    // confirmed, a second tap sends the container to the gun; ticks until it sits there.
    void LoadColor(ColorContainer& container, ColorSO& color) {
        Tap(container);
        container.PickedAColor(color);
        Tap(container);
        TickUntilTrue([&] { return container.runningRoutineCount() == 0; });
    }

    // Holds a finger on the play area for the frames, then lifts it.
    void Spray(int frames) {
        world.input.Press(kPlayArea).Hold(frames - 2).Lift();
        Tick(frames + 1);
    }

    // Holds a finger on the play area until the event is raised, then lifts it.
    void SprayUntil(std::string_view doneEvent) {
        const int before = Count(doneEvent);
        world.input.Press(kPlayArea);
        TickUntilTrue([&] { return Count(doneEvent) > before; });
        world.input.Lift();
        Tick(2);
    }

    // Ticks until the containers of the next spraying stage may be tapped.
    void WaitForContainers() {
        TickUntilTrue([&] { return containers[0]->myCollider->enabled(); });
    }

    // What the sticker menu does when the player previews the sticker and, once the camera has
    // come to it, confirms it; ticks until the laser may cut.
    void PickSticker(StickerSO& sticker) {
        director->PreviewSticker(sticker);
        TickUntilTrue([&] { return rig->runningRoutineCount() == 0; });
        director->PickedASticker(sticker);
        EventManager::TriggerEvent(EventNames::PickedASticker, sticker);
        TickUntilTrue([&] { return laser->canCut; });
    }

    // Drags a finger so that the laser's anchor runs through the points in order: the finger
    // moves by the anchor's way divided by the movement factor, as a fraction of the screen.
    // The drag starts where the whole way stays on the screen, above the button.
    void DragAnchorAlong(const std::vector<Vector3>& points, int framesPerPoint = 2) {
        const Vector2 screen = world.input.screenSize();
        const float factor = laser->deltaLaserMovementFactor;
        std::vector<Vector2> way;
        Vector2 finger{0, 0};
        Vector2 low{0, 0};
        Vector2 high{0, 0};
        for (std::size_t i = 1; i < points.size(); ++i) {
            finger.x += (points[i].x - points[i - 1].x) / factor * screen.x;
            finger.y += (points[i].y - points[i - 1].y) / factor * screen.y;
            way.push_back(finger);
            low = {std::min(low.x, finger.x), std::min(low.y, finger.y)};
            high = {std::max(high.x, finger.x), std::max(high.y, finger.y)};
        }
        const Vector2 start{(screen.x - (high.x - low.x)) * 0.5f - low.x,
                            (screen.y + 200.0f - (high.y - low.y)) * 0.5f - low.y};
        world.input.Press(start);
        for (const Vector2& step : way)
            world.input.MoveTo(start + step, framesPerPoint);
        world.input.Lift();
        Tick(1 + static_cast<int>(way.size()) * framesPerPoint + 1);
    }

    // The stages a test skips to.
    void SprayTheBody() {
        StartLevel();
        LoadColor(*containers[0], red);
        SprayUntil("Finished Spraying Car");
        TickUntilRaised("Start Picking Sticker");
    }
    void CutTheStar() {
        SprayTheBody();
        PickSticker(star);
        const std::vector<Vector3> way = *laser->myPoints;
        DragAnchorAlong(way);
        WaitForContainers();
    }

    float SprayPosition(const Material& material, int slot) const {
        return material.GetFloat(SlotProperty("_SprayPosition", slot), 99.0f);
    }
    Transform& Sheet(GameObject& film) const { return film.transform().GetChild(0); }

    CarBodyShape shape;
    Mesh bodyMesh;
    Mesh rightSideMesh;
    Mesh leftSideMesh;
    Mesh rightFilmMesh;
    Mesh leftFilmMesh;
    Material carBody{"Paint", "Car Body"};
    Material stickerFill{"Paint", "StickerFill"};
    Material stickerFilm{"StickerFilm", "StickerFilm"};
    AnimationClip rightAppear{"Right Film Appear", 0.5f};
    AnimationClip rightPeel{"Right Film Peel", 1.0f};
    AnimationClip leftAppear{"Left Film Appear", 0.5f};
    AnimationClip leftPeel{"Left Film Peel", 1.0f};
    AnimationClip turnHalf{"Base 180 Rotate", 1.0f};
    AnimatorController rightFilmMoves{"Right Film"};
    AnimatorController leftFilmMoves{"Left Film"};
    LevelReference* starCar = nullptr;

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
            outline.push_back(corners[i]);
            outline.push_back((corners[i] + corners[(i + 1) % corners.size()]) * 0.5f);
        }
        return outline;
    }

    GameObject& Part(const std::string& name, Transform* parent = nullptr) {
        return runtime.prefabs().CreateObject(name, parent);
    }

    void BuildCar() {
        shape.length = 4.0f;
        shape.width = 1.6f;
        shape.height = 1.4f;
        bodyMesh = shape.Body("Star Car Body");
        rightSideMesh = shape.Flank(Side::Right, 0.01f, 12, 6, "Star Car Right Side");
        leftSideMesh = shape.Flank(Side::Left, 0.01f, 12, 6, "Star Car Left Side");
        rightFilmMesh = shape.Flank(Side::Right, 0.03f, 12, 6, "Star Car Right Film");
        leftFilmMesh = shape.Flank(Side::Left, 0.03f, 12, 6, "Star Car Left Film");
        stickerFilm.SetFloat("_AlphaTrans", 1.0f);
        for (int slot = 1; slot <= 3; ++slot) {
            carBody.SetFloat(SlotProperty("_SprayPosition", slot), -8.0f);
            stickerFill.SetFloat(SlotProperty("_SprayPosition", slot), -9.0f);
        }
        turnHalf.AddTrack("Car", AnimatedProperty::LocalRotation,
                          AnimationCurve({{0.0f, Quaternion::identity},
                                          {0.5f, Quaternion::Euler(0, 90, 0)},
                                          {1.0f, Quaternion::Euler(0, 180, 0)}}));
        baseMoves.AddState("Base180Rotate", &turnHalf);
        MakeFilmMoves(rightAppear, rightPeel, rightFilmMoves, -1.0f);
        MakeFilmMoves(leftAppear, leftPeel, leftFilmMoves, 1.0f);

        auto car = std::make_unique<LevelReference>();
        car->_carTemplate = &Shown("Star Car Body", bodyMesh, carBody);
        car->_carFilledRightSideTemplate =
            &Shown("Star Car Right Side", rightSideMesh, stickerFill);
        car->_carFilledLeftSideTemplate = &Shown("Star Car Left Side", leftSideMesh, stickerFill);
        car->_carAnimatedRightSideTemplate =
            &Film("Star Car Right Film", rightFilmMesh, rightFilmMoves, Side::Right);
        car->_carAnimatedLeftSideTemplate =
            &Film("Star Car Left Film", leftFilmMesh, leftFilmMoves, Side::Left);
        car->sprayCameraZoomPos = kSprayCameraZoomPos;
        definitions.push_back(std::move(car));
        starCar = definitions.back().get();
    }

    GameObject& Shown(const std::string& name, Mesh& mesh, Material& material) {
        GameObject& part = Part(name);
        MeshRenderer& renderer = part.AddComponent<MeshRenderer>();
        renderer.mesh = &mesh;
        renderer.sharedMaterials = {&material};
        return part;
    }

    // The film slides on from outside its flank, and peels towards the rear and away from the
    // car, then hides.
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

    GameObject& Film(const std::string& name, Mesh& mesh, AnimatorController& moves, Side side) {
        GameObject& film = Part(name);
        Animator& animator = film.AddComponent<Animator>();
        animator.controller = &moves;
        animator.applyRootMotion = false;
        StickerRemover& remover = film.AddComponent<StickerRemover>();
        remover.myStickerAnimator = &animator;
        remover.mySide = side;
        SkinnedMeshRenderer& renderer =
            Part("Film", &film.transform()).AddComponent<SkinnedMeshRenderer>();
        renderer.mesh = &mesh;
        renderer.sharedMaterials = {&stickerFilm};
        GameObject& hint = Part("Swipe Hint", &film.transform());
        GameObject& hand = Part("Hand", &hint.transform());
        hand.SetActive(false);
        hint.AddComponent<IndicatorHandle>().indicatorObject = &hand;
        return film;
    }

    void MakeSticker() {
        star.name = "Star";
        star._spriteToGetOutline = &starOutline;
        star.stickerCameraZoomPos = kStickerCameraZoomPos;
        star.yOffset = 0.05f;
    }
};

}  // namespace tarnwick
