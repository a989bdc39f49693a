#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <gmock/gmock.h>

#include "SourceAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/SaveManager.h"
#include "economy/GaragesManager.h"
#include "gameplay/BillBoard.h"
#include "gameplay/CarRotator.h"
#include "gameplay/CarSprayPainter.h"
#include "gameplay/CarWheels.h"
#include "gameplay/ColorContainer.h"
#include "gameplay/ColorManager.h"
#include "gameplay/IndicatorHandle.h"
#include "gameplay/InputHandler.h"
#include "gameplay/LaserBeam.h"
#include "gameplay/LevelManager.h"
#include "gameplay/MeshExtention.h"
#include "gameplay/OutlinePointsCreator.h"
#include "gameplay/SprayPainter.h"
#include "gameplay/StickerRemover.h"
#include "gameplay/TapVolumeInput.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/math/Rect.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "presentation/AnimationsManager.h"
#include "presentation/CameraHandle.h"
#include "support/BusRecorder.h"
#include "support/ScenePath.h"
#include "testing/TestPlatform.h"

namespace tarnwick {
namespace {

using ::testing::IsEmpty;

// Where the level sequencer puts the five parts of a car.
constexpr const char* kCarPath = "Paint Shop/Car Base/Turntable/Car";
// The order is shared with the templates in PlaceCar and with the tests that index its result: 0
// is the body, 1 and 2 the right and left surfaces, 3 and 4 the right and left films. Changing one
// list means changing the others.
constexpr const char* kPartParents[] = {"Car Mesh", "Car Filled Side Right", "Car Filled Side Left",
                                        "Car Silhouette Right Side", "Car Silhouette Left Side"};

// Walks up to the root and joins the names on the way back, so a child of a root gives "Paint
// Shop/Car Base". A root gives its bare name.
std::string PathOf(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return parent == nullptr ? object.name() : PathOf(parent->gameObject()) + "/" + object.name();
}

// Names every listed reference, data asset and list entry of a component that is empty or
// points at nothing that lives.
class Unresolved {
public:
    // Keeps a reference to the caller's list, so several visitors can add to one list, which must
    // outlive them.
    Unresolved(std::string owner, std::vector<std::string>& out)
        : owner_(std::move(owner)), out_(out) {}

    // Called by a component's Fields for each field it lists. Further arguments are accepted and
    // ignored, so fields declared with options pass through the same operator.
    template <class F, class... Options>
    void operator()(std::string_view name, F& field, const Options&...) {
        Check(owner_ + "." + std::string(name), field);
    }

private:
    // Chooses the check from the field's type at compile time. A type that matches no branch, such
    // as a number, is passed over without a report.
    template <class F>
    void Check(const std::string& name, F& field) {
        if constexpr (kIsRef<F>) {
            if (!field) out_.push_back(name);
        } else if constexpr (std::is_pointer_v<F>) {
            if (field == nullptr) out_.push_back(name);
        } else if constexpr (kIsVector<F>) {
            // Checks entries, not length: an empty list reports nothing, while an empty second
            // entry is reported with "[1]" after the field's name.
            for (std::size_t i = 0; i < field.size(); ++i)
                Check(name + "[" + std::to_string(i) + "]", field[i]);
        } else if constexpr (HasFields<F>) {
            // A nested record gets a visitor of its own whose owner is the name built so far, so
            // reports grow like "owner.field[0].inner".
            Unresolved inner(name, out_);
            field.Fields(inner);
        }
    }

    std::string owner_;
    std::vector<std::string>& out_;
};

// The shipped content, loaded as the game loads it, the paint shop's scene running.
class ShippedPaintShop : public ::testing::Test {
protected:
    // The cars the garages sell (the sequencer's working record is a car definition too).
    std::vector<LevelReference*> PlayableCars() {
        return runtime.scene().FindObjectOfType<GaragesManager>()->_cars;
    }

    // The order is fixed by what each step uses: data first, then the scenes, then the recorder,
    // which needs the EventManager those scenes contain. The recorder is attached and the saved
    // car set before runtime.Load(), so the start of the scene already sees both.
    ShippedPaintShop() {
        ContentLoader loader(TARNWICK_ASSETS_DIR);
        loader.LoadData(content);
        loader.LoadScenes(content, runtime);
        recorder.Attach(*runtime.scene().FindObjectOfType<EventManager>());
        // A returning player with no car in progress: no level starts by itself, the test
        // starts each one.
        world.settings.SetString(SaveManager::CURRENT_CAR, "0,-1");
        runtime.Load();
        runtime.Step(kFrame);
    }

    template <class T>
    void CollectUnresolved(const Scene& scene, std::vector<std::string>& out) const {
        // Passing true takes in inactive objects as well. The colour containers start switched off
        // and would otherwise go unchecked.
        for (T* component : scene.FindObjectsOfType<T>(true)) {
            Unresolved visitor(PathOf(component->gameObject()) + "#" + std::string(TypeName<T>()),
                               out);
            // A component type without a list of fields compiles to an empty loop body, so such a
            // type may still be named in the list below.
            if constexpr (HasFields<T>) component->Fields(visitor);
        }
    }

    // Every reference and asset of the paint shop's components, in the scene and the prefabs.
    std::vector<std::string> UnresolvedInPaintShop(const Scene& scene) const {
        std::vector<std::string> out;
        CollectUnresolved<InputHandler>(scene, out);
        CollectUnresolved<TapVolumeInput>(scene, out);
        CollectUnresolved<ColorManager>(scene, out);
        CollectUnresolved<Camera>(scene, out);
        CollectUnresolved<CameraHandle>(scene, out);
        CollectUnresolved<IndicatorHandle>(scene, out);
        CollectUnresolved<ColorContainer>(scene, out);
        CollectUnresolved<BoxCollider>(scene, out);
        CollectUnresolved<CarSprayPainter>(scene, out);
        CollectUnresolved<SprayPainter>(scene, out);
        CollectUnresolved<LaserBeam>(scene, out);
        CollectUnresolved<LineRenderer>(scene, out);
        CollectUnresolved<OutlinePointsCreator>(scene, out);
        CollectUnresolved<StickerRemover>(scene, out);
        CollectUnresolved<CarRotator>(scene, out);
        CollectUnresolved<CarWheels>(scene, out);
        CollectUnresolved<AnimationsManager>(scene, out);
        CollectUnresolved<Animator>(scene, out);
        CollectUnresolved<MeshRenderer>(scene, out);
        CollectUnresolved<SkinnedMeshRenderer>(scene, out);
        CollectUnresolved<ParticleSystem>(scene, out);
        return out;
    }

    GameObject& At(const std::string& path) {
        GameObject* object = AtPath(runtime.scene(), path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    // What the level sequencer does with a car: each part cloned under its parent.
    std::vector<GameObject*> PlaceCar(const LevelReference& car) {
        const Ref<GameObject> templates[] = {
            car._carTemplate, car._carFilledRightSideTemplate, car._carFilledLeftSideTemplate,
            car._carAnimatedRightSideTemplate, car._carAnimatedLeftSideTemplate};
        std::vector<GameObject*> clones;
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_TRUE(templates[i]) << "part " << i;
            if (!templates[i]) return {};
            Transform& parent = At(std::string(kCarPath) + "/" + kPartParents[i]).transform();
            clones.push_back(runtime.scene().Instantiate(*templates[i], &parent));
        }
        return clones;
    }

    int Warnings() const { return world.log.Count(LogLevel::Warning); }

    static constexpr float kFrame = 1.0f / 60.0f;

    // Declaration order is also the order of construction: content uses the world's settings,
    // runtime its platform, and scope the runtime. Destruction runs the other way, so the runtime
    // goes before the content its scenes refer to.
    TestPlatform world;
    ContentRegistry content{world.settings};
    Runtime runtime{world.platform};
    Runtime::Scope scope{runtime};
    BusRecorder recorder;
};

TEST_F(ShippedPaintShop, LoadsAndRunsWithoutAWarning) {
    runtime.Step(kFrame);
    // The first log line is added to the failure text to show what went wrong; the test for an
    // empty log keeps the index valid.
    EXPECT_EQ(Warnings(), 0) << (world.log.lines().empty() ? "" : world.log.lines()[0].text);
    EXPECT_NE(AnimationsManager::Instance(), nullptr);
    EXPECT_NE(CameraHandle::Instance(), nullptr);
    EXPECT_NE(ColorManager::Instance(), nullptr);
    EXPECT_EQ(Camera::main(runtime), At("Main Camera").GetComponent<Camera>());
}

TEST_F(ShippedPaintShop, EveryReferenceAndAssetOfThePaintShopIsThere) {
    // Scene objects and prefabs live in separate scenes, and a reference missing from a prefab
    // would show only once it is cloned, so both are searched.
    EXPECT_THAT(UnresolvedInPaintShop(runtime.scene()), IsEmpty());
    EXPECT_THAT(UnresolvedInPaintShop(runtime.prefabs()), IsEmpty());
    // The car's exit moves the car base.
    const auto* exit = At("Paint Shop/Animations Director").GetComponent<TimelinePlayer>();
    ASSERT_NE(exit, nullptr);
    ASSERT_NE(exit->timeline, nullptr);
    // Bindings and tracks are paired by index, so there must be one binding for each track; the
    // first one moves the car base.
    ASSERT_EQ(exit->bindings.size(), exit->timeline->tracks().size());
    EXPECT_EQ(exit->bindings[0].transform.Get(), &At("Paint Shop/Car Base").transform());
    EXPECT_EQ(AnimationsManager::Instance()->myDirector.Get(), exit);
}

TEST_F(ShippedPaintShop, TheDirectorFindsTheThreeContainersAndTheRigsAnimatorStaysOff) {
    AnimationsManager& director = *AnimationsManager::Instance();
    ASSERT_EQ(director.containers.size(), 3u);
    for (const Ref<ColorContainer>& container : director.containers) {
        ASSERT_TRUE(container);
        EXPECT_FALSE(container->gameObject().activeSelf());  // until the rig's appear animation
        EXPECT_NE(container->properties.colorSO, nullptr);
        EXPECT_NE(container->myGlow.Get(), nullptr);
        EXPECT_NE(container->myCollider.Get(), nullptr);
    }
    EXPECT_FALSE(director.colorContainersAnimator->enabled());
    const AnimatorController& rig = *director.colorContainersAnimator->controller;
    EXPECT_NE(rig.FindTrigger("ColorsAppear"), nullptr);
    // FindState answers kNone for a state the controller does not have, so a state renamed in the
    // content fails here with its name instead of failing later when it is played.
    for (const char* state :
         {"CarBaseAppear", "Base180Rotate", "Base360Rotate", "CarBaseGroundLevel"})
        EXPECT_NE(director.carBaseAnimator->controller->FindState(state, 0),
                  AnimatorController::kNone)
            << state;
    for (const char* state : {"SpotLightAppear", "SpotLightDisappear"})
        EXPECT_NE(director.spotLightAnimator->controller->FindState(state, 0),
                  AnimatorController::kNone)
            << state;
}

TEST_F(ShippedPaintShop, TheContainersAppearWhereTheyRestAndTurnTowardsTheGunsSocket) {
    AnimationsManager& director = *AnimationsManager::Instance();
    At("Car Spray Gun").SetActive(true);  // as the sequencer does when the body stage begins
    Animator& rig = *director.colorContainersAnimator;
    // The rig's animator is off after loading, so it has to be switched on before the trigger is
    // set and the frames are run.
    rig.SetEnabled(true);
    rig.SetTrigger("ColorsAppear");
    // 130 frames of 1/60 second are a little over 2 seconds, enough for the appear animation to
    // reach its end.
    for (int frame = 0; frame < 130; ++frame)
        runtime.Step(kFrame);
    rig.SetEnabled(false);
    for (const Ref<ColorContainer>& container : director.containers) {
        EXPECT_TRUE(container->gameObject().activeInHierarchy());
        // Compared without a tolerance: the animation must end exactly on the position each
        // container has stored as its own.
        EXPECT_EQ(container->transform().localPosition(), container->originalLocalPostion);
        // The car gun stands switched on, so they fly to its socket.
        EXPECT_EQ(container->transformToAttachTo.Get(), &At("Car Spray Gun/Socket").transform());
    }
}

TEST_F(ShippedPaintShop, EveryCarsPartsCloneCleanlyWithTheirOwnFilmsAndRemovers) {
    ASSERT_EQ(PlayableCars().size(), 11u);
    for (LevelReference* car : PlayableCars()) {
        SCOPED_TRACE(car->_carTemplate ? car->_carTemplate->name() : "no body");
        const std::vector<GameObject*> parts = PlaceCar(*car);
        ASSERT_EQ(parts.size(), 5u);
        runtime.Step(kFrame);
        EXPECT_EQ(Warnings(), 0);

        GameObject& body = *parts[0];
        EXPECT_NE(body.GetComponentInChildren<MeshRenderer>()->mesh, nullptr);
        EXPECT_EQ(body.GetComponentsInChildren<ParticleSystem>().size(), 2u);  // tyre smoke
        // The clone's own wheels roll as it drives out.
        const auto* wheels = body.GetComponent<CarWheels>();
        ASSERT_NE(wheels, nullptr);
        ASSERT_EQ(wheels->wheels.size(), 4u);
        for (const Ref<Transform>& wheel : wheels->wheels)
            EXPECT_EQ(&wheel->gameObject().transform().parent()->gameObject(), &body);
        for (GameObject* surface : {parts[1], parts[2]}) {
            const MeshRenderer* renderer = surface->GetComponentInChildren<MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_TRUE(renderer->mesh->hasUv());
            EXPECT_EQ(renderer->sharedMaterials[0], content.Find<Material>("StickerFill"));
        }
        for (std::size_t film = 3; film < 5; ++film) {
            GameObject& clone = *parts[film];
            const auto* renderer = clone.GetComponentInChildren<SkinnedMeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_NE(renderer->mesh, nullptr);
            EXPECT_EQ(renderer->sharedMaterials[0], content.Find<Material>("StickerFilm"));
            auto* animator = clone.GetComponentInChildren<Animator>();
            ASSERT_NE(animator, nullptr);
            for (const char* state : {"StickerAppear", "StickerDisappear"})
                EXPECT_NE(animator->controller->FindState(state, 0), AnimatorController::kNone);
            const auto* remover = clone.GetComponentInChildren<StickerRemover>();
            ASSERT_NE(remover, nullptr);
            EXPECT_EQ(remover->myStickerAnimator.Get(), animator);  // its own, not the template's
            EXPECT_EQ(remover->mySide, film == 3 ? Side::Right : Side::Left);
            ASSERT_NE(remover->myIndicator.Get(), nullptr);
            EXPECT_FALSE(remover->myIndicator->gameObject().activeSelf());
        }
        std::vector<std::string> unresolved;
        for (GameObject* part : parts) {
            for (const auto* remover : part->GetComponentsInChildren<StickerRemover>(true)) {
                Unresolved visitor(PathOf(remover->gameObject()), unresolved);
                const_cast<StickerRemover*>(remover)->Fields(visitor);
            }
        }
        EXPECT_THAT(unresolved, IsEmpty());
        for (GameObject* part : parts)
            runtime.scene().Destroy(*part);
        runtime.Step(kFrame);
    }
}

TEST_F(ShippedPaintShop, EveryCarsWheelsTurnAsTheExitDrivesItOut) {
    auto& exit = *At("Paint Shop/Animations Director").GetComponent<TimelinePlayer>();
    Transform& base = At("Paint Shop/Car Base").transform();
    for (LevelReference* car : PlayableCars()) {
        SCOPED_TRACE(car->_carTemplate->name());
        const std::vector<GameObject*> parts = PlaceCar(*car);
        ASSERT_EQ(parts.size(), 5u);
        const auto& wheels = *parts[0]->GetComponent<CarWheels>();
        Transform& wheel = *wheels.wheels[0];
        const Quaternion rest = wheel.localRotation();
        base.SetEulerAngles({0, 270, 0});  // facing the door, as the director leaves it
        runtime.Step(kFrame);
        EXPECT_EQ(wheels.turned(), 0.0f);
        exit.Play();
        for (int frame = 0; frame < 60; ++frame)
            runtime.Step(kFrame);
        // A second of the drive: the wheels have rolled away from their rest pose.
        EXPECT_LT(std::abs(Quaternion::Dot(wheel.localRotation(), rest)), 0.9999f);
        EXPECT_NE(wheels.turned(), 0.0f);
        exit.Stop();  // the base stays where the drive left it
        base.SetPosition(Vector3::zero);
        base.SetEulerAngles({0, 0, 0});
        for (GameObject* part : parts)
            runtime.scene().Destroy(*part);
        runtime.Step(kFrame);
    }
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(ShippedPaintShop, AFilmPeelsOffItsSideAndHidesOnceTheSwipeIsDone) {
    const LevelReference& car = *content.FindCar("Hatchback");
    const std::vector<GameObject*> parts = PlaceCar(car);
    ASSERT_EQ(parts.size(), 5u);
    for (std::size_t film = 3; film < 5; ++film) {
        // The animator sits on the clone itself and moves its first child, so positions are read
        // from the sheet relative to the clone.
        auto& animator = *parts[film]->GetComponent<Animator>();
        Transform& sheet = parts[film]->transform().GetChild(0);
        animator.Play("StickerAppear");
        // 40 frames are about 0.67 seconds and the 80 further down about 1.33, long enough for
        // each animation to finish before its end state is read.
        for (int frame = 0; frame < 40; ++frame)
            runtime.Step(kFrame);
        EXPECT_EQ(sheet.localPosition(), Vector3::zero);  // on the flank
        EXPECT_TRUE(sheet.gameObject().activeSelf());
        animator.Play("StickerDisappear");
        for (int frame = 0; frame < 80; ++frame)
            runtime.Step(kFrame);
        // Away from the car, towards the rear and outwards, and hidden.
        EXPECT_LT(sheet.localPosition().x, -2.0f);
        EXPECT_GT(std::abs(sheet.localPosition().z), 2.0f);
        // The right side faces negative z, so the right film, part 3, must leave with z below 0
        // and the left one with z above 0. The absolute value before it checks the distance for
        // both.
        EXPECT_EQ(sheet.localPosition().z < 0, film == 3);
        EXPECT_FALSE(sheet.gameObject().activeSelf());
    }
}

TEST_F(ShippedPaintShop, EveryStickersOutlineMapsOntoEveryCarsRightSideAndTheLaserHasMarkersForIt) {
    auto& creator = *runtime.scene().FindObjectOfType<OutlinePointsCreator>();
    auto& laser = *runtime.scene().FindObjectOfType<LaserBeam>(true);
    const std::size_t markers = laser.laserTrajectoryEffectPoolParent->transform().childCount();
    ASSERT_EQ(content.stickerCount(), 6u);
    for (LevelReference* car : PlayableCars()) {
        const std::vector<GameObject*> parts = PlaceCar(*car);
        ASSERT_EQ(parts.size(), 5u);
        GameObject& right = *parts[1];
        const Mesh& side = *right.GetComponent<MeshRenderer>()->mesh;
        LevelReference placed;
        placed._carFilledRightSideTemplate = &right;
        placed.overrideOffset = car->overrideOffset;
        placed.overridePosition = car->overridePosition;
        placed.overrideRotation = car->overrideRotation;
        placed.overrideScale = car->overrideScale;
        creator.Init(placed);
        for (const auto& sticker : content.Table<StickerSO>().all()) {
            SCOPED_TRACE(right.name() + " with " + sticker->name);
            const Sprite& outline = *sticker->_spriteToGetOutline;
            // Every vertex of the outline lies on the right side.
            EXPECT_EQ(MeshExtention::GetFirstMappedPoints(side, outline.uv()).size(),
                      outline.uv().size());

            recorder.events.clear();
            creator.CreatePointsForPickedSticker(*sticker);
            EXPECT_EQ(recorder.events, std::vector<std::string>{"Points Updated"});
            ASSERT_GE(creator.points->size(), outline.uv().size());
            // In the world, on the placed surface: the adjusting offset is where it stands.
            for (const Vector3& point : *creator.points) {
                const Vector3 local = right.transform().InverseTransformPoint(point);
                ASSERT_NEAR(local.z, side.vertices[0].z, 1e-3f);
                ASSERT_GE(local.x, side.vertices.front().x - 1e-3f);
                ASSERT_LE(local.x, side.vertices.back().x + 1e-3f);
            }
            // The laser closes the path on itself and drops a marker on every point it cuts.
            EXPECT_GE(markers, creator.points->size() + 1);
        }
        for (GameObject* part : parts)
            runtime.scene().Destroy(*part);
        runtime.Step(kFrame);
    }
    EXPECT_EQ(Warnings(), 0);
}

// The shipped shop with the level sequencer wired to its parts, as the game scene will have it:
// every car is built, presented and brought to its sticker stages by the sequencer and the
// director, and the player can see what must be touched.
class ShippedLevel : public ShippedPaintShop {
protected:
    // The base constructor has already loaded and started the scene by now, so the LevelManager
    // can be looked up.
    ShippedLevel() {
        level = runtime.scene().FindObjectOfType<LevelManager>();
        EXPECT_NE(level, nullptr);
    }

    // The sequencer's record of the car in the paint shop.
    LevelReference& Working() const { return *level->currentLevelReferenceSO; }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(kFrame);
    }
    // Tests the condition before each frame and gives up after 60 * 60 = 3600 frames, one minute
    // of game time and not of real time. The helper must return void because of ASSERT_TRUE, which
    // on failure leaves the helper but not the test that called it.
    void TickUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 60 * 60 && !done(); ++frame)
            Tick();
        ASSERT_TRUE(done()) << "not within a minute";
    }
    void TickUntilRaised(const std::string& event) {
        // Searches the whole record, so an event raised earlier ends the wait at once. Clear the
        // recorder before waiting for a name that may already be in it.
        TickUntil([&] {
            return std::find(recorder.events.begin(), recorder.events.end(), event) !=
                   recorder.events.end();
        });
    }
    // Ticks until the camera rig has arrived wherever it was sent.
    void TickUntilTheCameraRests() {
        // Returns at once when no camera routine is running, so call it after the step that sends
        // the camera off.
        TickUntil([] { return CameraHandle::Instance()->runningRoutineCount() == 0; });
    }

    // Where the main camera shows the point, in pixels: inside the screen, in front of it, and
    // above the bottom 200 pixels where the interface's buttons go.
    ::testing::AssertionResult OnScreen(Vector3 point) {
        const Camera& camera = *Camera::main(runtime);
        const Vector3 screen = camera.WorldToScreenPoint(point);
        const Vector2 size = camera.screenSize();
        // The z of a screen point is its depth: a point behind the near plane can still have x and
        // y inside the screen, so it is ruled out first. The y axis counts up from the bottom
        // edge.
        if (screen.z > camera.nearClipPlane && screen.x > 0 && screen.x < size.x &&
            screen.y > 200 && screen.y < size.y) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << point << " is seen at " << screen;
    }

    void ExpectContainersInView() {
        for (const Ref<ColorContainer>& container : AnimationsManager::Instance()->containers) {
            EXPECT_TRUE(container->gameObject().activeInHierarchy());
            // Being visible is not enough: a container must also have its collider enabled before
            // it counts as ready for the player.
            EXPECT_TRUE(container->myCollider->enabled());
            EXPECT_TRUE(OnScreen(container->transform().position()));
        }
    }

    // The box on the screen, in pixels, that the renderers' meshes fill, seen from the main
    // camera.
    Rect ScreenBoxOf(const std::vector<MeshRenderer*>& renderers) {
        const Camera& camera = *Camera::main(runtime);
        Vector2 low{1e9f, 1e9f};
        Vector2 high{-1e9f, -1e9f};
        for (const MeshRenderer* renderer : renderers) {
            for (const Vector3& vertex : renderer->mesh->vertices) {
                const Vector3 at =
                    camera.WorldToScreenPoint(renderer->transform().TransformPoint(vertex));
                low = {std::min(low.x, at.x), std::min(low.y, at.y)};
                high = {std::max(high.x, at.x), std::max(high.y, at.y)};
            }
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    LevelManager* level = nullptr;
};

// Wherever the anchor goes along the outline, the laser's head (the part of the gun that is
// drawn) stands clear of every point still to be cut, on the screen, and its beam runs from
// its nozzle to the anchor. Every car is cut, each with another of the stickers.
TEST_F(ShippedLevel, TheLaserHeadStandsClearOfTheOutlineItCutsOnEveryCar) {
    AnimationsManager& director = *AnimationsManager::Instance();
    auto& laser = *runtime.scene().FindObjectOfType<LaserBeam>(true);
    // What of the gun is drawn, but for its idle hint.
    std::vector<MeshRenderer*> head;
    for (MeshRenderer* part : laser.gameObject().GetComponentsInChildren<MeshRenderer>(true))
        if (!part->transform().IsChildOf(At("Laser Gun/Laser Hint").transform()))
            head.push_back(part);
    ASSERT_FALSE(head.empty());
    const auto& stickers = content.Table<StickerSO>().all();
    std::size_t next = 0;
    for (LevelReference* car : PlayableCars()) {
        StickerSO& sticker = *stickers[next++ % stickers.size()];
        SCOPED_TRACE(car->_carTemplate->name() + " with " + sticker.name);
        recorder.events.clear();
        EventManager::TriggerEvent(EventNames::CurrentLevelReference, *car);
        director.StartNewGameRoutine();
        TickUntilRaised("Gameplay Started");
        TickUntilTheCameraRests();
        EventManager::TriggerEvent(EventNames::FinishedSprayingCar);
        TickUntilRaised("Start Picking Sticker");
        TickUntilTheCameraRests();
        director.PreviewSticker(sticker);
        TickUntilTheCameraRests();
        director.PickedASticker(sticker);
        EventManager::TriggerEvent(EventNames::PickedASticker, sticker);
        TickUntil([&] { return laser.canCut; });
        const std::vector<Vector3> outline = *laser.myPoints;
        const Camera& camera = *Camera::main(runtime);
        for (const Vector3& aim : outline) {
            // What a cutting frame does with the anchor there.
            laser.anchor->SetPosition(aim);
            laser.transform().LookAt(aim);
            const Rect box = ScreenBoxOf(head);
            ASSERT_TRUE(OnScreen(head[0]->transform().position()));
            for (const Vector3& point : outline) {
                const Vector3 seen = camera.WorldToScreenPoint(point);
                ASSERT_FALSE(box.Contains({seen.x, seen.y}))
                    << point << " seen at " << seen << " lies behind the laser head, at " << box.x
                    << ", " << box.y << " size " << box.width << " x " << box.height;
            }
        }
        world.input.Press({540, 1200}).Lift();
        Tick(2);
        const LineRenderer& beam = *laser.myLR;
        EXPECT_TRUE(beam.enabled());
        EXPECT_EQ(beam.GetPosition(0), laser.laserNozzle->position());
        EXPECT_EQ(beam.GetPosition(1), laser.anchor->position());

        laser.EndLaserCuttingAndResetVariables();
        TickUntil([&] { return director.containers[0]->myCollider->enabled(); });
        laser.gameObject().SetActive(false);
        for (const Ref<ColorContainer>& container : director.containers)
            container->UnAttach();
        Tick(240);
    }
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(ShippedLevel, EveryCarIsBuiltAndPresentedWithItsContainersInViewForEachStage) {
    AnimationsManager& director = *AnimationsManager::Instance();
    auto& outline = *runtime.scene().FindObjectOfType<OutlinePointsCreator>();
    for (LevelReference* car : PlayableCars()) {
        SCOPED_TRACE(car->_carTemplate->name());
        // Needed for each car, because the waits below would otherwise be satisfied by the events
        // of the car before.
        recorder.events.clear();
        // The event hands the car to the sequencer first; the director's routine then presents
        // whatever car is current.
        EventManager::TriggerEvent(EventNames::CurrentLevelReference, *car);
        director.StartNewGameRoutine();
        TickUntilRaised("Gameplay Started");
        // The event can come while the camera is still travelling, and the view checks below hold
        // just for its resting place.
        TickUntilTheCameraRests();
        // What the sequencer took from the car's parts.
        ASSERT_TRUE(Working()._carTemplate);
        EXPECT_EQ(director.carTireSmokeTrailParticles.size(), 2u);
        EXPECT_NE(director.stickerRightAnimator.Get(), nullptr);
        EXPECT_NE(director.stickerLeftAnimator.Get(), nullptr);
        EXPECT_NE(director.silhouetteMaterialRight, nullptr);
        EXPECT_NE(director.fillMaterialLeft, nullptr);
        // The outline creator must have taken the mesh of the clone in the working record, or the
        // sticker's path would be laid out on another car's side.
        EXPECT_EQ(outline.carMesh,
                  Working()._carFilledRightSideTemplate->GetComponent<MeshRenderer>()->mesh);
        EXPECT_TRUE(Working()._carTemplate->activeSelf());
        EXPECT_TRUE(OnScreen(Working()._carTemplate->transform().position()));
        ExpectContainersInView();

        // The body is sprayed (as the car gun says); the sticker is picked (as the menu does).
        EventManager::TriggerEvent(EventNames::FinishedSprayingCar);
        TickUntilRaised("Start Picking Sticker");
        TickUntilTheCameraRests();
        StickerSO& sticker = *content.FindSticker("Star");
        // Follows the player's order: preview, let the camera settle, pick on the director, then
        // announce the pick to the listeners of the event.
        director.PreviewSticker(sticker);
        TickUntilTheCameraRests();
        director.PickedASticker(sticker);
        EventManager::TriggerEvent(EventNames::PickedASticker, sticker);
        // Looked up here without asking for inactive objects, so the laser must already be
        // switched on by the pick.
        auto& laser = *runtime.scene().FindObjectOfType<LaserBeam>();
        TickUntil([&] { return laser.canCut; });
        // The whole outline, and the anchor on it, is in view of the laser's camera.
        for (const Vector3& point : *laser.myPoints)
            ASSERT_TRUE(OnScreen(point));
        EXPECT_TRUE(OnScreen(laser.transform().position()));

        // The cut is done (as the laser says): the sticker's containers come in view.
        laser.EndLaserCuttingAndResetVariables();
        // The first container's collider turning on marks the start of the sticker's spraying
        // stage; the camera still needs its own wait after that.
        TickUntil([&] { return director.containers[0]->myCollider->enabled(); });
        TickUntilTheCameraRests();
        ExpectContainersInView();
        EXPECT_TRUE(Working()._carFilledRightSideTemplate->activeSelf());
        EXPECT_TRUE(OnScreen(Working()._carFilledRightSideTemplate->transform().position()));
        // The message is built just when the check fails, and then the log holds at least one line
        // for front() to read.
        EXPECT_EQ(Warnings(), 0) << world.log.lines().front().text;
        // The next car starts from the garage again.
        laser.gameObject().SetActive(false);
        // Frees the containers from whatever they are attached to, so that the next car's
        // presentation can bring them in again.
        for (const Ref<ColorContainer>& container : director.containers)
            container->UnAttach();
        // 240 frames give the scene 4 seconds to settle before the next car is announced.
        Tick(240);
    }
}

}  // namespace
}  // namespace tarnwick
