#pragma once

// What a benchmark that checks itself needs: a benchmark that finds a wrong answer or a broken
// promise (an allocation count that must be zero) calls state.SkipWithError, and the program's
// main, RunCheckedBenchmarks, then exits with 1, so `make bench` stops there.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tarnwick {

// The console reporter (in colour on a terminal only), counting the runs that ended in an error.
class FailureCountingReporter : public benchmark::ConsoleReporter {
public:
    FailureCountingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) ++failures_;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    int failures() const { return failures_; }

private:
    int failures_ = 0;
};

// Reports the allocations counted over the timed loop and fails the run unless there were none.
inline void FailIfAllocated(benchmark::State& state, long allocations) {
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) {
        state.SkipWithError(("allocated " + std::to_string(allocations) + " times").c_str());
    }
}

inline int RunCheckedBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FailureCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.failures() > 0) {
        std::fprintf(stderr, "%d benchmark(s) failed their checks\n", reporter.failures());
        return 1;
    }
    return 0;
}

}  // namespace tarnwick
