// Cold start: the program started with the window on SDL's off-screen driver, timed until it
// has shown its first frame and exited (so process start-up and exit count too); and, for the
// split, the same inside this process once the OpenGL driver is loaded: the window, the content,
// the scene and the first frame. The cold start must stay within 300 ms.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CheckedMain.h"
#include "app/WindowedGame.h"
#include "platform/gl/GlFrameRenderer.h"
#include "support/TempDirectory.h"

extern char** environ;

namespace tarnwick {
namespace {

constexpr double kSlowestColdStartSeconds = 0.300;

void UseOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// Runs the program to its end; false when it could not start or failed.
bool RunProgram(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), TARNWICK_BINARY);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, TARNWICK_BINARY, nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The two roads a player starts on: a first run (no settings file: the tutorial's car in the
// paint shop), and a game saved between cars (the garage screen, two cars sold and drawn in
// their colours, saved by the bot's headless run).
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    UseOffscreenDrivers();
    const bool saved = state.range(0) == 1;
    TempDirectory folder;
    const std::filesystem::path savedGame = folder / "saved.db";
    const std::filesystem::path settings = folder / "settings.db";
    const std::string analytics = (folder / "analytics.jsonl").string();
    if (saved && !RunProgram({"--headless", "--autoplay", "3", "--settings", savedGame.string(),
                              "--analytics", analytics})) {
        state.SkipWithError("the bot's run that saves the game failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(settings);
        if (saved) std::filesystem::copy_file(savedGame, settings);
        state.ResumeTiming();
        Require(state,
                RunProgram(
                    {"--frames", "1", "--settings", settings.string(), "--analytics", analytics}),
                "the program failed");
    }
}
BENCHMARK(BM_ColdStartToFirstFrame)
    ->ArgName("saved")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

void BM_WindowContentAndFirstFrameInProcess(benchmark::State& state) {
    UseOffscreenDrivers();
    TempDirectory folder;
    CommandLine commandLine;
    commandLine.settingsPath = (folder / "settings.db").string();
    commandLine.analyticsPath = (folder / "analytics.jsonl").string();
    WindowedGame::Options options;
    options.makeRenderer = &GlFrameRenderer::Create;
    for (auto _ : state) {
        std::string error;
        std::unique_ptr<WindowedGame> game = WindowedGame::Open(options, error);
        if (!game || !game->Start(commandLine, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        game->Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_WindowContentAndFirstFrameInProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

int CheckColdStart(const RunTimes& times) {
    int broken = 0;
    struct Road {
        const char* argument;
        const char* name;
    };
    for (const Road& road : {Road{"saved:0", "a first run"}, Road{"saved:1", "a saved game"}}) {
        const auto cold = times.SecondsPerIteration(std::string("BM_ColdStartToFirstFrame/") +
                                                    road.argument + "/iterations:20/real_time");
        if (!cold) continue;
        const char* name = road.name;
        std::fprintf(stderr, "cold start of %s to the first frame shown and exit: %.0f ms\n", name,
                     *cold * 1e3);
        if (*cold <= kSlowestColdStartSeconds) continue;
        std::fprintf(stderr, "the cold start of %s takes more than %.0f ms\n", name,
                     kSlowestColdStartSeconds * 1e3);
        ++broken;
    }
    return broken;
}

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv, tarnwick::CheckColdStart);
}
