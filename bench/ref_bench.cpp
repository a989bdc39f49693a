// Resolving references in a scene of 10,000 objects, in a random order: to a component, to a
// transform and to an object. A tenth of the objects were destroyed and their slots taken by
// newcomers, so some references must answer null while others to the same slots must not.
// Every answer is checked against the one expected; a wrong one fails the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "CheckedMain.h"
#include "platform/scene/Runtime.h"
#include "testing/TestPlatform.h"

namespace tarnwick {
namespace {

constexpr int kObjects = 10000;
constexpr int kDestroyedEvery = 10;

class Marker : public Component {};

// The scene and, for each kind of target, references in random order beside the answers.
template <class T>
struct Lookups {
    std::vector<Ref<T>> refs;
    std::vector<T*> expected;

    void Add(Ref<T> ref, T* answer) {
        refs.push_back(ref);
        expected.push_back(answer);
    }
};

class RefScene {
public:
    RefScene() {
        std::vector<GameObject*> objects;
        for (int i = 0; i < kObjects; ++i) {
            GameObject& object = runtime_.scene().CreateObject("object");
            object.AddComponent<Marker>();
            objects.push_back(&object);
        }
        runtime_.Load();
        for (int i = 0; i < kObjects; ++i)
            Remember(*objects[i], i % kDestroyedEvery != 0);
        for (int i = 0; i < kObjects; i += kDestroyedEvery)
            runtime_.scene().Destroy(*objects[i]);
        runtime_.Step(1.0f / 60.0f);
        // The newcomers take the freed slots with a later generation.
        for (int i = 0; i < kObjects; i += kDestroyedEvery) {
            GameObject& newcomer = runtime_.scene().CreateObject("newcomer");
            newcomer.AddComponent<Marker>();
            Remember(newcomer, true);
        }
        Shuffle(components);
        Shuffle(transforms);
        Shuffle(objectsByRef);
    }

    Lookups<Component> components;
    Lookups<Transform> transforms;
    Lookups<GameObject> objectsByRef;

private:
    void Remember(GameObject& object, bool staysAlive) {
        Component& marker = *object.GetComponent<Marker>();
        components.Add(marker, staysAlive ? &marker : nullptr);
        transforms.Add(object.transform(), staysAlive ? &object.transform() : nullptr);
        objectsByRef.Add(object, staysAlive ? &object : nullptr);
    }

    template <class T>
    void Shuffle(Lookups<T>& lookups) {
        std::vector<std::size_t> order(lookups.refs.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), random_);
        Lookups<T> shuffled;
        for (std::size_t i : order)
            shuffled.Add(lookups.refs[i], lookups.expected[i]);
        lookups = std::move(shuffled);
    }

    TestPlatform world_;
    Runtime runtime_{world_.platform};
    std::mt19937 random_{20261223};
};

// Every answer, one by one, against the one expected.
template <class T>
long CountWrong(const Lookups<T>& lookups) {
    long wrong = 0;
    for (std::size_t i = 0; i < lookups.refs.size(); ++i)
        wrong += lookups.refs[i].Get() != lookups.expected[i];
    return wrong;
}

template <class T>
uintptr_t SumOf(const std::vector<T*>& targets) {
    uintptr_t sum = 0;
    for (T* target : targets)
        sum += reinterpret_cast<uintptr_t>(target);
    return sum;
}

// The timed loop sums the answers and checks the sum on every pass, so it reads nothing but
// the references and the slot table; each answer is checked on its own before and after.
template <class T>
void Resolve(benchmark::State& state, const Lookups<T>& lookups) {
    const uintptr_t expectedSum = SumOf(lookups.expected);
    long wrong = CountWrong(lookups);
    long wrongPasses = 0;
    for (auto _ : state) {
        uintptr_t sum = 0;
        for (const Ref<T>& ref : lookups.refs)
            sum += reinterpret_cast<uintptr_t>(ref.Get());
        wrongPasses += sum != expectedSum;
    }
    wrong += CountWrong(lookups);
    state.counters["ns/resolve"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(lookups.refs.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["wrong"] = static_cast<double>(wrong + wrongPasses);
    if (wrong + wrongPasses != 0) state.SkipWithError("a reference resolved to the wrong target");
}

void BM_ResolveComponentRef(benchmark::State& state) {
    RefScene scene;
    Resolve(state, scene.components);
}
BENCHMARK(BM_ResolveComponentRef);

void BM_ResolveTransformRef(benchmark::State& state) {
    RefScene scene;
    Resolve(state, scene.transforms);
}
BENCHMARK(BM_ResolveTransformRef);

void BM_ResolveObjectRef(benchmark::State& state) {
    RefScene scene;
    Resolve(state, scene.objectsByRef);
}
BENCHMARK(BM_ResolveObjectRef);

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv);
}
