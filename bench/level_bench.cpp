// The bot's whole loop on the real game, headless at the fixed 1/60 s frame time: each
// iteration is one car painted and sold (and whatever the bot does between cars), from a first
// run on a fresh store. Reports how many times faster than real time the game runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "CheckedMain.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/scene/Runtime.h"

namespace tarnwick {
namespace {

constexpr double kAtLeastTimesRealTime = 1000.0;

void BM_BotLevel(benchmark::State& state) {
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() / "tarnwick-level-bench.db";
    std::filesystem::remove(store);
    std::string error;
    std::optional<CommandLine> line =
        CommandLine::Parse({"--headless", "--autoplay", "1", "--settings", store.string()}, error);
    std::unique_ptr<Game> game = line ? Game::Create(*line, error) : nullptr;
    if (game == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::ostringstream progress;
    int levels = 0;
    double wallSeconds = 0.0;
    const double gameStart = game->runtime().time().unscaledTime();
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        if (!game->Autoplay(++levels, progress)) {
            state.SkipWithError(("a level got stuck: " + progress.str()).c_str());
            break;
        }
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    const double gameSeconds = game->runtime().time().unscaledTime() - gameStart;
    state.counters["game_s_per_level"] = gameSeconds / levels;
    const double timesRealTime = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["times_real_time"] = timesRealTime;
    RequireTime(state, timesRealTime >= kAtLeastTimesRealTime,
                "the loop runs less than 1,000 times faster than real time");
    game.reset();
    std::filesystem::remove(store);
}
// The first garages: further on, the bot can run short of coins for the next car.
BENCHMARK(BM_BotLevel)->Iterations(12)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv);
}
