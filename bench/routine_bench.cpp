// One frame resuming 1,000 routines that each wait one frame, beside a bare coroutine
// resume as the floor. Heap allocations are counted exactly; a run fails when a frame
// allocated or a routine missed a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <coroutine>
#include <vector>

#include "AllocationCounter.h"
#include "CheckedMain.h"
#include "platform/scene/Component.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/Time.h"

namespace tarnwick {
namespace {

constexpr int kRoutines = 1000;

class Ticker : public Component {
public:
    long ticks = 0;
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

// The exact count and a real ratio: a rate below one per frame must not print as 0.
void ReportAllocations(benchmark::State& state, long allocations) {
    const auto frames =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["ns/resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRoutines,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SchedulerFrameOf1000Routines(benchmark::State& state) {
    Time time;
    std::vector<Ticker> owners(kRoutines);
    {
        RoutineScheduler scheduler(time);
        for (Ticker& owner : owners)
            scheduler.Start(owner.Forever(), owner);
        time.BeginFrame(1.0f / 60.0f);
        scheduler.ResumeReady();  // warm the vectors to their working size

        const long before = HeapAllocations();
        for (auto _ : state) {
            time.BeginFrame(1.0f / 60.0f);
            scheduler.ResumeReady();
        }
        const long allocations = HeapAllocations() - before;
        ReportAllocations(state, allocations);
        FailIfAllocated(state, allocations);
    }
    // Each ran to its first wait when started, once in the warming frame, once a frame since.
    const long frames = static_cast<long>(state.iterations()) + 2;
    Require(state,
            std::all_of(owners.begin(), owners.end(),
                        [&](const Ticker& owner) { return owner.ticks == frames; }),
            "a routine missed a frame");
}
BENCHMARK(BM_SchedulerFrameOf1000Routines);

struct BareTask {
    struct promise_type {
        BareTask get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

BareTask BareLoop(long& ticks) {
    for (;;) {
        ++ticks;
        co_await std::suspend_always{};
    }
}

void BM_Bare1000Resumes(benchmark::State& state) {
    long ticks = 0;
    std::vector<std::coroutine_handle<BareTask::promise_type>> handles;
    for (int i = 0; i < kRoutines; ++i)
        handles.push_back(BareLoop(ticks).handle);
    const long before = HeapAllocations();
    for (auto _ : state) {
        for (auto handle : handles)
            handle.resume();
    }
    const long allocations = HeapAllocations() - before;
    benchmark::DoNotOptimize(ticks);
    ReportAllocations(state, allocations);
    FailIfAllocated(state, allocations);
    Require(state, ticks == static_cast<long>(state.iterations()) * kRoutines,
            "a coroutine missed a resume");
    for (auto handle : handles)
        handle.destroy();
}
BENCHMARK(BM_Bare1000Resumes);

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv);
}
