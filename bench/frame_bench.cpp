// Engine time of one frame: the real game scene idling headless, and 1,000 scene objects that
// each carry a mesh renderer and an animator (every phase of the frame with trivial work).
// Heap allocations per steady frame must be zero: the run fails otherwise.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "CheckedMain.h"
#include "SourceAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Runtime.h"
#include "testing/TestPlatform.h"

namespace tarnwick {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

template <class World>
void TimeSteadyFrames(benchmark::State& state, World& world) {
    // Past start-up: the first frames raise the start events and fill every buffer.
    for (int i = 0; i < 600; ++i)
        world.runtime.Step(kFrame);
    long before = HeapAllocations();
    for (auto _ : state)
        world.runtime.Step(kFrame);
    FailIfAllocated(state, HeapAllocations() - before);
}

struct GameScene {
    GameScene() {
        ContentLoader loader(TARNWICK_ASSETS_DIR);
        loader.LoadData(content);
        loader.LoadScenes(content, runtime);
        runtime.Load();
    }
    TestPlatform world;
    ContentRegistry content{world.settings};
    Runtime runtime{world.platform};
};

void BM_GameSceneIdleFrame(benchmark::State& state) {
    GameScene game;
    TimeSteadyFrames(state, game);
}
BENCHMARK(BM_GameSceneIdleFrame);

struct ThousandObjects {
    ThousandObjects() {
        controller.AddEmptyState("Idle", 2.0f, true);
        mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh.triangles = {0, 1, 2};
        for (int i = 0; i < 1000; ++i) {
            GameObject& object = runtime.scene().CreateObject("Object");
            MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
            renderer.mesh = &mesh;
            renderer.sharedMaterials = {&material};
            object.AddComponent<Animator>().controller = &controller;
        }
        runtime.Load();
    }
    TestPlatform world;
    AnimatorController controller;
    Mesh mesh;
    Material material;
    Runtime runtime{world.platform};
};

void BM_ThousandRenderedAnimatedObjectsFrame(benchmark::State& state) {
    ThousandObjects objects;
    TimeSteadyFrames(state, objects);
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_ThousandRenderedAnimatedObjectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv);
}
