// A long game on one store: the bot sells 1,000 cars in one process. Its coins are topped up
// before a car whenever they run short of the dearest car, and once every car of the garage in
// view is painted their finished marks are cleared, so the loop never runs out of cars to paint;
// everything else (the store, the scene, the clones of every level) stays as the game leaves
// it. Fails when the heap in use at car 1,000 is more than 5 % above car 100's, when more
// routines wait at the end than at car 100, or when a log line comes back car after car.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "CheckedMain.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "data/CarData.h"
#include "data/Garage.h"
#include "data/PlayerDatabaseVariable.h"
#include "economy/GaragesDisplay.h"
#include "platform/scene/Runtime.h"
#include "platform/services/SettingsStore.h"

namespace tarnwick {
namespace {

constexpr int kCars = 1000;
constexpr int kEarlyCar = 100;
constexpr float kTopUp = 1e7f;
constexpr double kMostHeapGrowth = 0.05;

// The harness's part: coins for the dearest car, and the garage in view to paint again once
// every car in it is.
void KeepTheGameGoing(Runtime& runtime) {
    GaragesDisplay* garage = runtime.scene().FindObjectOfType<GaragesDisplay>(true);
    PlayerDatabaseVariable* store = garage != nullptr ? garage->_playerContainer : nullptr;
    if (store == nullptr || store->CurrentGarage() == nullptr) return;
    if (store->PlayerBalance() < kTopUp / 2) store->SetPlayerBalance(kTopUp);
    const std::vector<std::shared_ptr<CarData>>& cars = store->CurrentGarage()->Data();
    const bool allPainted =
        std::all_of(cars.begin(), cars.end(), [](const auto& car) { return car->Finished(); });
    if (!allPainted) return;
    for (const std::shared_ptr<CarData>& car : cars) {
        car->SetFinished(false);
        runtime.platform().settings.DeleteKey("Car" + std::to_string(car->Index()));
    }
}

// Log lines by their text, with the numbers in them left out, counted.
std::map<std::string, int> CountLines(const std::string& log) {
    std::map<std::string, int> counts;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        std::string shape;
        for (char c : line)
            if (c < '0' || c > '9') shape += c;
        ++counts[shape];
    }
    return counts;
}

void BM_ThousandCarsOnOneStore(benchmark::State& state) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "tarnwick-soak-bench.db";
    std::filesystem::remove(file);
    std::ostringstream log;
    std::streambuf* stderrBuffer = std::cerr.rdbuf(log.rdbuf());
    std::string error;
    std::optional<CommandLine> line =
        CommandLine::Parse({"--headless", "--autoplay", "1", "--settings", file.string()}, error);
    std::unique_ptr<Game> game = line ? Game::Create(*line, error) : nullptr;
    std::ostringstream progress;
    std::size_t earlyHeap = 0;
    std::size_t earlyRoutines = 0;
    bool stuck = game == nullptr;
    for (auto _ : state) {
        for (int car = 1; car <= kCars && !stuck; ++car) {
            KeepTheGameGoing(game->runtime());
            // Only the last car's lines are kept: they say where a stuck car stopped, and the
            // harness's own text must not count as the game's growth.
            progress.str("");
            stuck = !game->Autoplay(car, progress);
            if (car == kEarlyCar) {
                earlyHeap = mallinfo2().uordblks;
                earlyRoutines = game->runtime().routines().waitingCount();
            }
        }
    }
    std::cerr.rdbuf(stderrBuffer);
    if (stuck) {
        const std::string why = game == nullptr ? error : "a car was never sold: " + progress.str();
        state.SkipWithError(why.c_str());
        return;
    }
    const std::size_t lateHeap = mallinfo2().uordblks;
    const std::size_t lateRoutines = game->runtime().routines().waitingCount();
    int mostRepeated = 0;
    std::string repeatedLine;
    for (const auto& [text, count] : CountLines(log.str())) {
        if (count <= mostRepeated) continue;
        mostRepeated = count;
        repeatedLine = text;
    }
    state.counters["heap_kb_at_100"] = static_cast<double>(earlyHeap) / 1024.0;
    state.counters["heap_kb_at_1000"] = static_cast<double>(lateHeap) / 1024.0;
    state.counters["routines_waiting"] = static_cast<double>(lateRoutines);
    state.counters["most_repeated_log_line"] = mostRepeated;
    Require(state, lateHeap <= earlyHeap * (1.0 + kMostHeapGrowth),
            "the heap grew more than 5 % from car 100 to car 1,000");
    Require(state, lateRoutines <= earlyRoutines, "routines pile up from car to car");
    Require(state, mostRepeated < kEarlyCar,
            "a log line comes back car after car: " + repeatedLine);
    game.reset();
    std::filesystem::remove(file);
}
BENCHMARK(BM_ThousandCarsOnOneStore)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv);
}
