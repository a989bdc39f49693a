// Cold start: the program started with the window on SDL's off-screen driver, timed until it
// has shown its first frame and exited (so process start-up and exit count too); and, for the
// split, the same inside this process once the OpenGL driver is loaded: the window, the content,
// the scene and the first frame. The cold start must stay within 300 ms.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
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

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    UseOffscreenDrivers();
    TempDirectory folder;
    const std::string settings = (folder / "settings.db").string();
    const std::string analytics = (folder / "analytics.jsonl").string();
    std::vector<std::string> arguments = {TARNWICK_BINARY, "--frames",    "1",      "--settings",
                                          settings,        "--analytics", analytics};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, TARNWICK_BINARY, nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        int status = 0;
        waitpid(child, &status, 0);
        Require(state, WIFEXITED(status) && WEXITSTATUS(status) == 0, "the program failed");
    }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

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
    const auto cold = times.SecondsPerIteration("BM_ColdStartToFirstFrame/iterations:20/real_time");
    if (!cold) return 0;
    std::fprintf(stderr, "cold start to the first frame shown and exit: %.0f ms\n", *cold * 1e3);
    if (*cold <= kSlowestColdStartSeconds) return 0;
    std::fprintf(stderr, "the cold start takes more than %.0f ms\n",
                 kSlowestColdStartSeconds * 1e3);
    return 1;
}

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv, tarnwick::CheckColdStart);
}
