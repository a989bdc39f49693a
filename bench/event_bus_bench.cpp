// Triggering an event by name on the bus, on the plain channel and on a payload channel, beside
// Boost.Signals2 doing the same work (a map from name to signal, looked up on every trigger) and
// a bare loop over the same delegates as the floor. The headline comparison is Signals2 without
// its lock (dummy_mutex: the game is single-threaded); the locked figure stands beside it.
// Heap allocations are counted exactly. A run fails when a listener missed a trigger, one of
// another name ran, or the bus or the bare loop allocated.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/signals2.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "AllocationCounter.h"
#include "CheckedMain.h"
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/PlayerDatabase.h"
#include "platform/scene/Runtime.h"
#include "testing/TestPlatform.h"

namespace tarnwick {
namespace {

// Other names in use, so the lookup probes a table as full as the game's.
const EventName kOtherNames[] = {
    EventNames::LoadDataComing,
    EventNames::NoSaveInitializeGame,
    EventNames::DisableGarageDisplay,
    EventNames::UpdateReferenceEvent,
    EventNames::GameplayStartingRoutine,
    EventNames::OpenColorMenu,
    EventNames::CloseColorMenu,
    EventNames::ColorContainerAttached,
    EventNames::FinishedSprayingCar,
    EventNames::StartPickingSticker,
    EventNames::PointsUpdated,
    EventNames::FinishedLaserCutting,
    EventNames::FinishedSprayingRight,
    EventNames::StickerRightRemoved,
    EventNames::StartSprayingLeft,
    EventNames::FinishedSprayingLeft,
    EventNames::GameOverRoutineIsDone,
    EventNames::AcceptedThisOffer,
    EventNames::OpenShop,
    EventNames::TakeMeBackToTheGarage,
    EventNames::NoSufficientFund,
    EventNames::ColorListUpdated,
    EventNames::OpenInstantCash,
    EventNames::X2AdEnded,
};
constexpr EventName kTriggered = EventNames::GameplayStarted;

struct Counter {
    long hits = 0;
    PlayerDatabase* last = nullptr;
    void Hit() { ++hits; }
    void HitWith(PlayerDatabase& database) {
        ++hits;
        last = &database;
    }
};

template <class P>
Listener<P> CounterListener(Counter& counter) {
    if constexpr (std::is_void_v<P>) {
        return Listen<&Counter::Hit>(&counter);
    } else {
        return Listen<&Counter::HitWith>(&counter);
    }
}

// Reports the allocations made while triggering, exactly and per trigger, and fails the run
// unless every listener of the triggered name ran once per trigger and no other listener ran.
void ReportAndCheck(benchmark::State& state, long allocations, const Counter& counter,
                    const std::vector<Counter>& others) {
    const long triggers = static_cast<long>(state.iterations());
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["allocs/trigger"] =
        triggers > 0 ? static_cast<double>(allocations) / static_cast<double>(triggers) : 0.0;
    Require(state, counter.hits == triggers * state.range(0),
            "a listener of the triggered name missed a trigger");
    Require(state,
            std::all_of(others.begin(), others.end(), [](const Counter& c) { return c.hits == 0; }),
            "a listener of another name ran");
}

template <class P>
void RequirePayload(benchmark::State& state, const Counter& counter, PlayerDatabase& database) {
    if constexpr (!std::is_void_v<P>) {
        Require(state, counter.last == &database, "the listeners did not get the payload");
    }
}

// P is void for the plain channel, PlayerDatabase for a payload channel.
template <class P>
void BM_Bus(benchmark::State& state) {
    TestPlatform world;
    Runtime runtime(world.platform);
    runtime.scene().CreateObject("Event Manager").AddComponent<EventManager>();
    runtime.Load();
    // The bus is found through the current runtime, as inside a frame.
    Runtime::Scope current(runtime);
    Counter counter;
    PlayerDatabase database;
    std::vector<Counter> others(std::size(kOtherNames));
    for (std::size_t i = 0; i < others.size(); ++i) {
        EventManager::StartListening(kOtherNames[i], CounterListener<P>(others[i]));
    }
    for (int i = 0; i < state.range(0); ++i) {
        EventManager::StartListening(kTriggered, CounterListener<P>(counter));
    }

    const long before = HeapAllocations();
    for (auto _ : state) {
        if constexpr (std::is_void_v<P>) {
            EventManager::TriggerEvent(kTriggered);
        } else {
            EventManager::TriggerEvent(kTriggered, database);
        }
    }
    const long allocations = HeapAllocations() - before;
    ReportAndCheck(state, allocations, counter, others);
    RequirePayload<P>(state, counter, database);
    FailIfAllocated(state, allocations);
}
BENCHMARK_TEMPLATE(BM_Bus, void)->Name("Bus/plain")->Arg(1)->Arg(10);
BENCHMARK_TEMPLATE(BM_Bus, PlayerDatabase)->Name("Bus/payload")->Arg(1)->Arg(10);

template <class Signal>
using SignalMap = std::unordered_map<std::string, Signal>;

// Signal is a Boost.Signals2 signal of void() or void(PlayerDatabase&).
template <class Signal>
void BM_Signals2(benchmark::State& state) {
    constexpr bool plain = Signal::arity == 0;
    SignalMap<Signal> signals;
    Counter counter;
    PlayerDatabase database;
    std::vector<Counter> others(std::size(kOtherNames));
    auto connect = [&](std::string_view name, Counter& target) {
        if constexpr (plain) {
            signals[std::string(name)].connect([&target] { target.Hit(); });
        } else {
            signals[std::string(name)].connect([&target](PlayerDatabase& d) { target.HitWith(d); });
        }
    };
    for (std::size_t i = 0; i < others.size(); ++i)
        connect(kOtherNames[i].text(), others[i]);
    for (int i = 0; i < state.range(0); ++i)
        connect(kTriggered.text(), counter);
    const std::string key(kTriggered.text());

    const long before = HeapAllocations();
    for (auto _ : state) {
        auto found = signals.find(key);
        if (found == signals.end()) continue;
        if constexpr (plain) {
            found->second();
        } else {
            found->second(database);
        }
    }
    ReportAndCheck(state, HeapAllocations() - before, counter, others);
    if constexpr (!plain) Require(state, counter.last == &database, "the payload did not arrive");
}

namespace signals2 = boost::signals2;
template <class Signature>
using UnlockedSignal =
    typename signals2::signal_type<Signature,
                                   signals2::keywords::mutex_type<signals2::dummy_mutex>>::type;

// The comparison that counts: without the lock, which the single-threaded game does not need.
BENCHMARK_TEMPLATE(BM_Signals2, UnlockedSignal<void()>)
    ->Name("Signals2Unlocked/plain")
    ->Arg(1)
    ->Arg(10);
BENCHMARK_TEMPLATE(BM_Signals2, UnlockedSignal<void(PlayerDatabase&)>)
    ->Name("Signals2Unlocked/payload")
    ->Arg(1)
    ->Arg(10);
// The default, locked signal, beside it.
BENCHMARK_TEMPLATE(BM_Signals2, signals2::signal<void()>)
    ->Name("Signals2Locked/plain")
    ->Arg(1)
    ->Arg(10);
BENCHMARK_TEMPLATE(BM_Signals2, signals2::signal<void(PlayerDatabase&)>)
    ->Name("Signals2Locked/payload")
    ->Arg(1)
    ->Arg(10);

// The floor: the same delegates called in a loop, no lookup, no snapshot.
template <class P>
void BM_BareLoop(benchmark::State& state) {
    Counter counter;
    PlayerDatabase database;
    std::vector<Listener<P>> delegates(static_cast<std::size_t>(state.range(0)),
                                       CounterListener<P>(counter));
    benchmark::DoNotOptimize(delegates.data());

    const long before = HeapAllocations();
    for (auto _ : state) {
        for (const Listener<P>& delegate : delegates) {
            if constexpr (std::is_void_v<P>) {
                delegate();
            } else {
                delegate(database);
            }
        }
        benchmark::ClobberMemory();
    }
    const long allocations = HeapAllocations() - before;
    ReportAndCheck(state, allocations, counter, {});
    RequirePayload<P>(state, counter, database);
    FailIfAllocated(state, allocations);
}
BENCHMARK_TEMPLATE(BM_BareLoop, void)->Name("BareLoop/plain")->Arg(1)->Arg(10);
BENCHMARK_TEMPLATE(BM_BareLoop, PlayerDatabase)->Name("BareLoop/payload")->Arg(1)->Arg(10);

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv);
}
