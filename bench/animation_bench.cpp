// Steady frames of the animation and particle phases. Heap allocations per frame must be zero:
// the run fails otherwise.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "CheckedMain.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Timeline.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Runtime.h"
#include "testing/TestPlatform.h"

namespace tarnwick {
namespace {

// Measures four mixes of animated cars, smoke effects and a timeline. A World builds its scene
// from two flags, loads it and steps it until it is warm. Measure then times further steps and
// reads the allocation count around them. The benchmarks differ only in the flags they pass, so
// subtracting one time from another gives the cost of what a flag adds.
constexpr int kCars = 1000;
constexpr int kEffects = 100;
constexpr float kFrame = 1.0f / 60.0f;

// With `clips` false every car plays an empty state (the animator's own cost); with it true a
// looping clip that turns the car (root motion) and its wheel, moves its door and writes a
// material float. `effects` adds 100 smoke effects and a playing timeline (alone, without cars,
// when there are no clips).
struct World {
    // Everything is set up before Load and the warm-up steps, so none of that work reaches the
    // timed loop.
    World(bool clips, bool effects) {
        using P = AnimatedProperty;
        idle.AddTrack("", P::LocalRotation,
                      {{{0.0f, Quaternion::identity},
                        {1.0f, Quaternion::Euler(0, 90, 0)},
                        {2.0f, Quaternion::identity}}});
        // Track paths name children from the animated object down, so they must match the object
        // names given in the car loop below; the empty path above is the car itself.
        idle.AddTrack("Body/Wheel", P::LocalRotation,
                      {{{0.0f, Quaternion::identity}, {2.0f, Quaternion::Euler(90, 0, 0)}}});
        idle.AddTrack("Body/Door", P::LocalPosition,
                      {{{0.0f, Vector3{0, 0, 0}}, {2.0f, Vector3{0, 0, 1}}}});
        idle.AddMaterialFloatTrack("Body/Door", "_EmissionAct", {{{0.0f, 0.0f}, {2.0f, 1.0f}}});
        if (clips) {
            controller.AddState("Idle", &idle);
        } else {
            // The empty state gets the same 2.0 and true as the clip `idle`, so the two kinds of
            // run differ in what is sampled and not in timing.
            controller.AddEmptyState("Idle", 2.0f, true);
        }
        // Moves one unit per second for a million seconds. At 60 steps a second it would take 60
        // million steps to end, so the timeline is still playing while frames are timed.
        exit.AddTrack("Drive", P::LocalPosition,
                      {{{0.0f, Vector3{0, 0, 0}}, {1e6f, Vector3{0, 0, -1e6f}}}});

        Scene& scene = runtime.scene();
        // Only effects without clips leaves the cars out: (false, true) gives 0 cars, the other
        // three combinations give 1,000.
        for (int i = 0; i < (clips || !effects ? kCars : 0); ++i) {
            GameObject& car = scene.CreateObject("Car");
            GameObject& body = scene.CreateObject("Body", &car.transform());
            scene.CreateObject("Wheel", &body.transform());
            scene.CreateObject("Door", &body.transform()).AddComponent<Renderer>().sharedMaterials =
                {&paint};
            car.AddComponent<Animator>().controller = &controller;
        }
        if (effects) AddEffects(scene);
        // Load comes after the last object is created. The 240 steps that follow cover 4 seconds:
        // two rounds of the 2-second clip, and more than the longest particle lifetime of 1.5
        // seconds.
        runtime.Load();
        // Long enough for every material instance to exist and every effect to reach its
        // steady count.
        for (int i = 0; i < 240; ++i)
            runtime.Step(kFrame);
    }

    void AddEffects(Scene& scene) {
        for (int i = 0; i < kEffects; ++i) {
            ParticleSystem& effect = scene.CreateObject("Smoke").AddComponent<ParticleSystem>();
            // A fixed seed for each effect, 0 to 99, rather than one shared by all.
            effect.seed = i;
            effect.shape = ParticleSystem::Shape::Cone;
            effect.startLifetime = {0.5f, 1.5f};
            // With lifetimes of 0.5 to 1.5 seconds, this rate alone keeps between 30 and 90
            // particles alive per effect.
            effect.rateOverTime = 60.0f;
            effect.bursts = {{0.0f, 20}};
            effect.duration = 1.0f;
            effect.gravityModifier = 0.3f;
            effect.endColor = Color::clear;
        }
        TimelinePlayer& player = scene.CreateObject("Director").AddComponent<TimelinePlayer>();
        player.timeline = &exit;
        player.bindings = {{&scene.CreateObject("Car Base").transform(), nullptr}};
        player.playOnAwake = true;
    }

    std::size_t particleCount() {
        std::size_t count = 0;
        for (ParticleSystem* effect : runtime.scene().FindObjectsOfType<ParticleSystem>())
            count += effect->particleCount();
        return count;
    }

    TestPlatform platform;
    // Declared after `platform`, which it is built from; members are initialised in this order.
    Runtime runtime{platform.platform};
    AnimationClip idle{"Idle", 2.0f, true};
    AnimatorController controller{"Car"};
    Timeline exit{"Exit", 1e6f};
    Material paint{"Paint"};
};

void Measure(benchmark::State& state, bool clips, bool effects) {
    World world(clips, effects);
    long before = HeapAllocations();
    for (auto _ : state)
        world.runtime.Step(kFrame);
    // The difference is worked out before FailIfAllocated touches the counter map, so the report's
    // own allocations are not included. The particle count below also waits until after this.
    FailIfAllocated(state, HeapAllocations() - before);
    state.counters["particles"] = static_cast<double>(world.particleCount());
    // The rate is inverted, giving the frame's time divided by 1,000: a frame of 500 microseconds
    // shows as 500 ns.
    state.counters["ns/animator"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCars,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameOf1000AnimatorsInEmptyStates(benchmark::State& state) {
    Measure(state, false, false);
}
BENCHMARK(BM_FrameOf1000AnimatorsInEmptyStates)->Unit(benchmark::kMicrosecond);

void BM_FrameOf1000AnimatedCarsAnd100Effects(benchmark::State& state) {
    Measure(state, true, true);
}
BENCHMARK(BM_FrameOf1000AnimatedCarsAnd100Effects)->Unit(benchmark::kMicrosecond);

void BM_FrameOf1000AnimatedCars(benchmark::State& state) {
    Measure(state, true, false);
}
BENCHMARK(BM_FrameOf1000AnimatedCars)->Unit(benchmark::kMicrosecond);

void BM_FrameOf100EffectsAndATimeline(benchmark::State& state) {
    Measure(state, false, true);
}
BENCHMARK(BM_FrameOf100EffectsAndATimeline)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv);
}
