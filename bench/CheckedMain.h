#pragma once

// What a benchmark that checks itself needs: a benchmark that finds a wrong answer or a broken
// promise (an allocation count that must be zero) calls state.SkipWithError, and the program's
// main, RunCheckedBenchmarks, then exits with 1, so `make bench` stops there. Promises between
// benchmarks (one must be so many times faster than another) are checked after all have run,
// from the times they reported.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// The wall-clock seconds per iteration of each benchmark that ran without error, by name.
class RunTimes {
public:
    void Add(const std::string& name, double seconds) { seconds_[name] = seconds; }
    // Nothing for a benchmark that was filtered out or failed.
    std::optional<double> SecondsPerIteration(const std::string& name) const {
        auto found = seconds_.find(name);
        if (found == seconds_.end()) return std::nullopt;
        return found->second;
    }

private:
    std::map<std::string, double> seconds_;
};

// The console reporter (in colour on a terminal only), counting the runs that ended in an error
// and keeping the times of the others.
class FailureCountingReporter : public benchmark::ConsoleReporter {
public:
    FailureCountingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                ++failures_;
            } else if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                times_.Add(run.benchmark_name(),
                           run.real_accumulated_time / static_cast<double>(run.iterations));
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    int failures() const { return failures_; }
    const RunTimes& times() const { return times_; }

private:
    int failures_ = 0;
    RunTimes times_;
};

// A check made once every benchmark has run: answers how many promises it found broken (and
// says which on stderr).
using AfterRunCheck = std::function<int(const RunTimes&)>;

// Fails the run with the reason unless the check holds.
inline void Require(benchmark::State& state, bool holds, const std::string& reason) {
    if (!holds) state.SkipWithError(reason.c_str());
}

// Reports the allocations counted over the timed loop and fails the run unless there were none.
inline void FailIfAllocated(benchmark::State& state, long allocations) {
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) {
        state.SkipWithError(("allocated " + std::to_string(allocations) + " times").c_str());
    }
}

// A short run (TARNWICK_BENCH_SHORT=1, as `make bench-check` and CI run them) runs each
// benchmark briefly: every check of what the code does (no allocation, the right answer) still
// fails the run, but the promises about time are left out, since times that short, on a
// machine doing other work, are mostly noise.
inline bool ShortRun() {
    const char* value = std::getenv("TARNWICK_BENCH_SHORT");
    return value != nullptr && std::string_view(value) == "1";
}

// Fails the run with the reason unless a promise about time holds; a short run keeps no such
// promise.
inline void RequireTime(benchmark::State& state, bool holds, const std::string& reason) {
    if (!ShortRun()) Require(state, holds, reason);
}

inline int RunCheckedBenchmarks(int argc, char** argv, const AfterRunCheck& check = {}) {
    std::vector<char*> arguments(argv, argv + argc);
    std::string shortTime = "--benchmark_min_time=0.01";
    if (ShortRun()) arguments.insert(arguments.begin() + 1, shortTime.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    FailureCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bool checkTimes = check && !ShortRun();
    const int failures = reporter.failures() + (checkTimes ? check(reporter.times()) : 0);
    if (failures > 0) {
        std::fprintf(stderr, "%d benchmark check(s) failed\n", failures);
        return 1;
    }
    return 0;
}

}  // namespace tarnwick
