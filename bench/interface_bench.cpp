// The queries a touch makes every frame: the interface hit test over a screen of widgets (all
// hits, and the any-hit test the touch input asks), a ray cast over the scene's tap volumes,
// one frame of interface layout, and a scripted finger sampled by the runtime. Each must
// allocate nothing once warm; a run that allocates fails (the program exits with 1).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "CheckedMain.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "testing/TestPlatform.h"

namespace tarnwick {
namespace {

constexpr int kColumns = 10;
constexpr int kRows = 15;  // per canvas: 150 widgets, each with a child badge
constexpr int kVolumes = 200;
constexpr float kFrame = 1.0f / 60.0f;

// Two canvases of panels in a grid, each panel with a badge in its corner: 600 graphics.
struct InterfaceScene {
    TestPlatform world;
    Runtime runtime{world.platform};
    Runtime::Scope scope{runtime};
    EventSystem* events = nullptr;

    InterfaceScene() {
        Scene& scene = runtime.scene();
        events = &scene.CreateObject("EventSystem").AddComponent<EventSystem>();
        for (int c = 0; c < 2; ++c) {
            GameObject& canvas = scene.CreateObject("Canvas " + std::to_string(c));
            canvas.AddComponent<RectTransform>();
            canvas.AddComponent<Canvas>().sortingOrder = c;
            canvas.AddComponent<GraphicRaycaster>();
            for (int i = 0; i < kColumns * kRows; ++i) {
                GameObject& panel = Widget(canvas, (i % kColumns) * 108.0f + c * 20.0f,
                                           (i / kColumns) * 128.0f, 100, 120);
                Widget(panel, 0, 0, 40, 40);
            }
        }
        runtime.Load();
        runtime.Step(kFrame);
    }

    GameObject& Widget(GameObject& parent, float x, float y, float width, float height) {
        GameObject& object = runtime.scene().CreateObject("widget", &parent.transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = Vector2::zero;
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {width, height};
        object.AddComponent<Image>();
        return object;
    }
};

void BM_InterfaceHitTestOf600Graphics(benchmark::State& state) {
    InterfaceScene scene;
    std::vector<RaycastResult> results;
    const Vector2 point{30, 30};  // on a panel and its badge of each canvas
    scene.events->Raycast(point, results);
    long before = HeapAllocations();
    for (auto _ : state) {
        scene.events->Raycast(point, results);
        benchmark::DoNotOptimize(results.data());
    }
    FailIfAllocated(state, HeapAllocations() - before);
    if (results.size() != 4) state.SkipWithError("expected four widgets under the point");
}
BENCHMARK(BM_InterfaceHitTestOf600Graphics);

void BM_PointerOverInterfaceOf600Graphics(benchmark::State& state) {
    InterfaceScene scene;
    const Vector2 miss{1079, 1919};  // beyond the grid: every graphic is tested
    long before = HeapAllocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.events->IsPointerOverUI(miss));
    FailIfAllocated(state, HeapAllocations() - before);
    if (scene.events->IsPointerOverUI(miss)) state.SkipWithError("the corner should be free");
}
BENCHMARK(BM_PointerOverInterfaceOf600Graphics);

void BM_FrameWithLayoutOf600Rectangles(benchmark::State& state) {
    InterfaceScene scene;
    long before = HeapAllocations();
    for (auto _ : state)
        scene.runtime.Step(kFrame);
    FailIfAllocated(state, HeapAllocations() - before);
}
BENCHMARK(BM_FrameWithLayoutOf600Rectangles);

void BM_RaycastOf200TapVolumes(benchmark::State& state) {
    TestPlatform world;
    Runtime runtime{world.platform};
    Runtime::Scope scope{runtime};
    for (int i = 0; i < kVolumes; ++i) {
        GameObject& object = runtime.scene().CreateObject("volume");
        object.transform().SetLocalPosition({(i % 20) * 2.0f - 19.0f, (i / 20) * 2.0f, 10.0f + i});
        object.transform().SetLocalEulerAngles({0, i * 7.0f, 0});
        if (i % 2 == 0) {
            object.AddComponent<BoxCollider>();
        } else {
            object.AddComponent<SphereCollider>();
        }
    }
    runtime.Load();
    const Ray ray{{1, 0, 0}, Vector3::forward};
    RaycastHit hit;
    long before = HeapAllocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::Raycast(ray, hit));
    FailIfAllocated(state, HeapAllocations() - before);
    if (!Physics::Raycast(ray, hit)) state.SkipWithError("the ray should hit a volume");
}
BENCHMARK(BM_RaycastOf200TapVolumes);

void BM_FrameSampledFromAScriptedDrag(benchmark::State& state) {
    TestPlatform world;
    Runtime runtime{world.platform};
    runtime.Load();
    auto drag = [&] { world.input.Drag({{100, 100}, {900, 100}, {900, 1500}}, 120); };
    drag();
    for (int i = 0; i < 130; ++i)
        runtime.Step(kFrame);  // the script's storage and the touch list reach their size
    long before = HeapAllocations();
    for (auto _ : state) {
        if (world.input.finished()) drag();
        runtime.Step(kFrame);
    }
    FailIfAllocated(state, HeapAllocations() - before);
}
BENCHMARK(BM_FrameSampledFromAScriptedDrag);

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv);
}
