#pragma once

// The main of a benchmark program whose runs check themselves: a run that finds something
// wrong (an allocation that must not happen, a listener that did not run) calls
// state.SkipWithError, and the program then exits 1 so `make bench` stops. Include it in
// exactly one source file and write TARNWICK_CHECKED_BENCHMARK_MAIN() where
// BENCHMARK_MAIN() would go.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace tarnwick {

// The console report, counting the runs that ended in an error.
class CheckingReporter : public benchmark::ConsoleReporter {
public:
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

// Marks the run failed with the reason when the check does not hold.
inline void Require(benchmark::State& state, bool holds, const char* reason) {
    if (!holds) state.SkipWithError(reason);
}

inline int RunCheckedBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CheckingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.failures() > 0) {
        std::fprintf(stderr, "%d benchmark run(s) failed their checks\n", reporter.failures());
        return 1;
    }
    return 0;
}

}  // namespace tarnwick

#define TARNWICK_CHECKED_BENCHMARK_MAIN()                  \
    int main(int argc, char** argv) {                      \
        return tarnwick::RunCheckedBenchmarks(argc, argv); \
    }
