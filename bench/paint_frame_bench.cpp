// A frame of the paint shop while the player sprays the car body: the touch input with its
// interface hit test, the tap input, the car gun spraying with its jets and smoke, three colour
// containers with their glows (one on the gun), the camera orbiting the car and turning the
// containers, and the idle hint. The finger stays on the play area; the sweep is wound back
// before it ends, so every timed frame sprays. Heap allocations per steady frame must be zero:
// the run fails otherwise.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "AllocationCounter.h"
#include "CheckedMain.h"
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/ColorSO.h"
#include "gameplay/CarSprayPainter.h"
#include "gameplay/ColorContainer.h"
#include "gameplay/IndicatorHandle.h"
#include "gameplay/InputHandler.h"
#include "gameplay/TapVolumeInput.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialVocabulary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/CameraHandle.h"
#include "testing/TestPlatform.h"

namespace tarnwick {
namespace {

// Builds a small game scene in memory, drives it into steady spraying, then times single steps of
// its runtime. PaintShop owns the platform, the runtime, the materials and the colour, and keeps
// plain pointers to the rig, the gun and the containers that the scene created. The order is
// fixed: construct the shop, call StartSpraying once, then SprayFrame repeatedly. Broken is asked
// before and after the timed loop, so a run whose scene has stopped spraying ends in an error
// instead of a flattering time.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kContainers = 3;
// The in-level interface: a row of buttons along the bottom and a panel along the top.
constexpr int kButtons = 12;

// Members are built from top to bottom and destroyed in reverse, so the platform must stay first:
// the runtime is made from it and has to go before it. The scope is open before the constructor's
// body creates the first object.
struct PaintShop {
    TestPlatform world;
    Runtime runtime{world.platform};
    Runtime::Scope scope{runtime};

    std::array<Material, 3> gunContainerMaterials;
    Material gunBody{"Lit"};
    Material gunBody2{"Lit"};
    Material carFill{"Paint"};
    // The three entries must match kContainers. A smaller count would not compile, while a larger
    // one would leave the extra materials default-made, without the "Paint" name.
    std::array<Material, kContainers> containerMaterials{Material("Paint"), Material("Paint"),
                                                         Material("Paint")};
    ColorSO color;

    CameraHandle* rig = nullptr;
    CarSprayPainter* gun = nullptr;
    std::array<ColorContainer*, kContainers> containers{};

    // The order of the builders matters: BuildCameraRig sets `rig`, which the next lines and
    // BuildContainers dereference, and BuildGun returns the socket that the containers attach to.
    PaintShop() {
        Create("EventManager").AddComponent<EventManager>();
        Create("InputHandler").AddComponent<InputHandler>();
        Create("TapVolumeInput").AddComponent<TapVolumeInput>();
        BuildInterface();
        BuildCameraRig();
        GameObject& car = Create("Car");
        rig->objectToRotateAround = &car.transform();
        GameObject& socket = BuildGun();
        BuildContainers(socket);
        color.hue = 120;
        color.SprayColor = {0, 1, 0, 1};
    }

    GameObject& Create(std::string name, GameObject* parent = nullptr) {
        return runtime.scene().CreateObject(std::move(name),
                                            parent != nullptr ? &parent->transform() : nullptr);
    }

    // Effects start silent, and a caller that wants one playing from the start sets playOnAwake
    // itself, as the glows do. The cap leaves room for the fastest effect: 120 particles a second
    // living at most 1.2 s come to about 144, below 200.
    static ParticleSystem& Effect(GameObject& object, float rate) {
        ParticleSystem& effect = object.AddComponent<ParticleSystem>();
        effect.playOnAwake = false;
        effect.startLifetime = {0.8f, 1.2f};
        effect.rateOverTime = rate;
        effect.maxParticles = 200;
        return effect;
    }

    void Widget(GameObject& canvas, float x, float y, float width, float height) {
        GameObject& object = Create("Widget", &canvas);
        RectTransform& rect = object.AddComponent<RectTransform>();
        // With anchors and pivot all at zero, x and y give the widget's lower left corner measured
        // from the canvas's own.
        rect.anchorMin = rect.anchorMax = rect.pivot = Vector2::zero;
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {width, height};
        object.AddComponent<Image>();
    }

    // The twelve buttons start 90 apart and are 80 wide, so the last spans 990 to 1070. They end
    // at y 160 and the panel starts at 1800, which leaves the height of 1200 pressed in
    // StartSpraying free of widgets.
    void BuildInterface() {
        Create("EventSystem").AddComponent<EventSystem>();
        GameObject& canvas = Create("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<GraphicRaycaster>();
        for (int i = 0; i < kButtons; ++i)
            Widget(canvas, static_cast<float>(i) * 90.0f, 0, 80, 160);
        Widget(canvas, 0, 1800, 1080, 120);
    }

    void BuildCameraRig() {
        GameObject& object = Create("Camera Rig");
        object.transform().SetPosition({0, 0, -10});
        object.AddComponent<Camera>().isMain = true;
        rig = &object.AddComponent<CameraHandle>();
        rig->rotationSpeed = 20.0f;
        GameObject& hint = Create("Idle Hint", &object);
        hint.AddComponent<IndicatorHandle>().indicatorObject = &Create("Hand", &hint);
    }

    GameObject& BuildGun() {
        GameObject& object = Create("Car Gun");
        object.transform().SetPosition({3, 0, -2});
        gun = &object.AddComponent<CarSprayPainter>();
        GameObject& socket = Create("Socket", &object);
        gun->sprayRightParentSystem = &Effect(Create("Right Jet", &object), 120);
        gun->sprayLeftParentSystem = &Effect(Create("Left Jet", &object), 120);
        gun->spraySmokeParticles = {&Effect(Create("Smoke", &object), 40),
                                    &Effect(Create("Smoke", &object), 40)};
        GameObject& mesh = Create("Gun Container", &object);
        MeshRenderer& renderer = Create("Container Mesh", &mesh).AddComponent<MeshRenderer>();
        // The renderer sits on a child, while the gun is given the parent object. The materials
        // belong to the shop, so the renderer holds only their addresses.
        renderer.sharedMaterials = {&gunContainerMaterials[0], &gunContainerMaterials[1],
                                    &gunContainerMaterials[2]};
        gun->RightGunColorContainer = &mesh;
        gunBody.SetColor(MaterialVocabulary::kBaseColor, Color::white);
        gunBody2.SetColor(MaterialVocabulary::kBaseColor, Color::white);
        gun->sprayGunMat = &gunBody;
        gun->sprayGunMat2 = &gunBody2;
        gun->appearDisappearSpeed = 2.0f;
        gun->paintSpeed = 3.0f;
        gun->fillMat = &carFill;
        return socket;
    }

    // Needs the rig from BuildCameraRig. The containers stand at x -1, 0 and 1 within their set,
    // and share one socket, one off-screen place and one colour, but each has its own material.
    void BuildContainers(GameObject& socket) {
        GameObject& set = Create("Containers");
        set.transform().SetPosition({0, -1, -6});
        rig->colorContainersRig = &set.transform();
        GameObject& offScreen = Create("Off Screen");
        for (int i = 0; i < kContainers; ++i) {
            GameObject& object = Create("Container", &set);
            object.transform().SetLocalPosition({static_cast<float>(i - 1), 0, 0});
            object.AddComponent<BoxCollider>();
            Effect(Create("Glow", &object), 20).playOnAwake = true;
            ColorContainer& container = object.AddComponent<ColorContainer>();
            container.attachSpeed = 6.0f;
            container.offScreenPos = &offScreen.transform();
            container.localCarSprayAttachLocation = &socket.transform();
            container.myMat = &containerMaterials[static_cast<std::size_t>(i)];
            container.properties.colorSO = &color;
            containers[static_cast<std::size_t>(i)] = &container;
        }
    }

    // The level plays, the gun has appeared, a container sits on it and the finger is down.
    void StartSpraying() {
        // Loading and one step come first, so that the event and the calls below reach components
        // that have already been through a frame.
        runtime.Load();
        runtime.Step(kFrame);
        EventManager::TriggerEvent(EventNames::GameplayStarted);
        gun->SprayerAppear();
        // Every container is made active with its collider on before the first is picked and
        // selected; only that one goes to the gun.
        for (ColorContainer* container : containers) {
            container->gameObject().SetActive(true);
            container->myCollider->SetEnabled(true);
        }
        containers[0]->PickedAColor(color);
        containers[0]->SelectColorContainer();
        for (int i = 0; i < 120; ++i)
            runtime.Step(kFrame);
        // Pressed only after 120 steps, two simulated seconds, which give the container time to
        // reach the gun. The finger is never lifted afterwards.
        world.input.Press({540, 1200});
    }

    // One frame; the sweep is wound back before it ends, so that the gun never finishes.
    void SprayFrame() {
        // The sweep runs towards lower values. Testing before the step means that a frame never
        // starts below -15.5, however many iterations the benchmark chooses.
        if (gun->tempPos < -15.5f) gun->tempPos = CarSprayPainter::kRestSprayPos;
        runtime.Step(kFrame);
    }

    // What a frame of spraying must show, or why it does not.
    const char* Broken() const {
        // The first failed check names the reason, and null means that all hold. The camera must
        // have exactly one routine running, so a second one started by mistake is reported as well
        // as none.
        if (!gun->canSpray) return "the container is not on the gun";
        if (!InputHandler::State()._pressing) return "the play area is not pressed";
        if (!gun->sprayRightParentSystem->isPlaying()) return "the jets do not play";
        if (!rig->canRotate || rig->runningRoutineCount() != 1) return "the camera does not orbit";
        return nullptr;
    }
};

// The library may call this several times while it settles on an iteration count, and each call
// builds and warms up a shop of its own, outside the timing.
void BM_PaintShopSprayingFrame(benchmark::State& state) {
    PaintShop shop;
    shop.StartSpraying();
    // Past start-up: every buffer (particles, lists, material names) has grown.
    for (int i = 0; i < 600; ++i)
        shop.SprayFrame();
    if (const char* broken = shop.Broken()) {
        state.SkipWithError(broken);
        return;
    }
    // Both are copies taken before the loop, to be compared with the live values after it.
    const float before = shop.gun->tempPos;
    const Vector3 camera = shop.rig->transform().position();
    long allocations = HeapAllocations();
    for (auto _ : state)
        shop.SprayFrame();
    // Read straight after the loop, so that nothing the checks below allocate is counted. The
    // variable held the starting count, and now holds the difference.
    allocations = HeapAllocations() - allocations;
    if (const char* broken = shop.Broken()) {
        state.SkipWithError(broken);
        return;
    }
    if (shop.gun->tempPos == before || shop.rig->transform().position() == camera) {
        state.SkipWithError("the timed frames did not spray or orbit");
        return;
    }
    // Judged last, since a count of zero says nothing unless the frames really sprayed and
    // orbited.
    FailIfAllocated(state, allocations);
}
BENCHMARK(BM_PaintShopSprayingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv);
}
