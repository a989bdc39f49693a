// Building the render list of 1,000 mesh renderers seen by a main camera: once with the scene
// standing still, once with every renderer moved before each build (its world matrix worked out
// again). Heap allocations are counted over the timed builds; a steady build must make none,
// and a list that does not hold every renderer fails the run too.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "CheckedMain.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/scene/Runtime.h"
#include "testing/TestPlatform.h"

namespace tarnwick {
namespace {

constexpr int kRenderers = 1000;

// Car parts on stands in rows in front of the camera, two materials each.
class Showroom {
public:
    Showroom() {
        Camera& camera = runtime.scene().CreateObject("camera").AddComponent<Camera>();
        camera.isMain = true;
        camera.transform().SetPosition({0, 5, -30});
        for (int i = 0; i < kRenderers; ++i) {
            GameObject& stand = runtime.scene().CreateObject("stand");
            stand.transform().SetPosition(
                {static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
            GameObject& part = runtime.scene().CreateObject("part", &stand.transform());
            auto& renderer = part.AddComponent<MeshRenderer>();
            renderer.mesh = &mesh;
            renderer.sharedMaterials = {&paint, &glass};
            parts.push_back(&stand.transform());
        }
        runtime.Load();
        runtime.Step(1.0f / 60.0f);
    }

    TestPlatform world;
    Runtime runtime{world.platform};
    Mesh mesh{"part"};
    Material paint{"Paint"};
    Material glass{"Glass"};
    std::vector<Transform*> parts;
};

void Report(benchmark::State& state, long allocations, const RenderList& list) {
    state.counters["time/build"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (list.items().size() != kRenderers || !list.hasCamera()) {
        state.SkipWithError("the list does not hold every renderer and the camera");
        return;
    }
    FailIfAllocated(state, allocations);
}

void BM_BuildRenderListStandingStill(benchmark::State& state) {
    Showroom showroom;
    RenderList list;
    list.Build(showroom.runtime);  // the arrays reach their working size
    long before = HeapAllocations();
    for (auto _ : state) {
        list.Build(showroom.runtime);
        benchmark::DoNotOptimize(list.drawOrder().data());
    }
    Report(state, HeapAllocations() - before, list);
}
BENCHMARK(BM_BuildRenderListStandingStill);

void BM_BuildRenderListEverythingMoved(benchmark::State& state) {
    Showroom showroom;
    RenderList list;
    list.Build(showroom.runtime);
    float lift = 0.0f;
    long before = HeapAllocations();
    for (auto _ : state) {
        lift += 0.001f;
        for (Transform* stand : showroom.parts) {
            Vector3 at = stand->localPosition();
            stand->SetLocalPosition({at.x, lift, at.z});
        }
        list.Build(showroom.runtime);
        benchmark::DoNotOptimize(list.drawOrder().data());
    }
    Report(state, HeapAllocations() - before, list);
}
BENCHMARK(BM_BuildRenderListEverythingMoved);

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv);
}
