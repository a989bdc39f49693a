// The tour of every screen as `make tour` runs it in Release: the bot plays a fresh game
// through every state, and each one is checked and drawn off screen at 540 x 960 and written
// as a picture. Fails when the whole tour takes 30 s or more.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "CheckedMain.h"
#include "app/CommandLine.h"
#include "app/TourPictures.h"
#include "support/TempDirectory.h"

namespace tarnwick {
namespace {

constexpr double kLongestTourSeconds = 30.0;

void BM_Tour(benchmark::State& state) {
    TempDirectory folder;
    CommandLine line;
    line.tourPath = (folder / "tour").string();
    double slowest = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(line.tourPath);
        std::ostringstream said;
        const auto started = std::chrono::steady_clock::now();
        const int exitCode = TourPictures::Run(line, said);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        slowest = std::max(slowest, seconds);
        if (exitCode != 0) {
            state.SkipWithError(said.str().c_str());
            return;
        }
    }
    int pictures = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(line.tourPath))
        ++pictures;
    state.counters["pictures"] = pictures;
    state.counters["slowest_s"] = slowest;
    RequireTime(state, slowest < kLongestTourSeconds, "the tour took 30 s or more");
}
BENCHMARK(BM_Tour)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv);
}
