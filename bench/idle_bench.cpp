// What the window's loop burns while the game stands still: the share of a core the whole
// process (every thread: the game, the software rasteriser's, the mixer's, the settings
// checkpointer) spends over five seconds with the window out of the player's sight, and with the
// pause menu showing and nothing touched, beside a level being played for comparison. Both still
// games must stay at or under 2 % of a core. The window is SDL's off-screen one, drawn by the
// game's own renderer (Mesa's llvmpipe): the CPU a frame costs there is what an idle loop that
// keeps drawing would burn.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <time.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "CheckedMain.h"
#include "app/WindowedGame.h"
#include "platform/gl/GlFrameRenderer.h"
#include "platform/scene/Runtime.h"
#include "support/TempDirectory.h"

namespace tarnwick {
namespace {

constexpr double kMostIdleShare = 0.02;
// The loop's waits end after half a second without an event; ten of them.
constexpr int kIdleWaits = 10;

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Push(WindowedGame& game, Uint32 type, SDL_WindowEventID what, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_WINDOWEVENT) {
        event.window.windowID = game.window().id();
        event.window.event = what;
    } else {
        event.key.windowID = game.window().id();
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
    }
    SDL_PushEvent(&event);
}

enum class Stillness { Playing, OutOfSight, PauseMenu };

void BM_IdleCpuShare(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto stillness = static_cast<Stillness>(state.range(0));
    for (auto _ : state) {
        TempDirectory folder;
        CommandLine commandLine;
        commandLine.settingsPath = (folder / "settings.db").string();
        commandLine.analyticsPath = (folder / "analytics.jsonl").string();
        WindowedGame::Options options;
        options.makeRenderer = &GlFrameRenderer::Create;
        std::string error;
        std::unique_ptr<WindowedGame> game = WindowedGame::Open(options, error);
        if (!game || !game->Start(commandLine, error)) {
            state.SkipWithError(("no window: " + error).c_str());
            return;
        }
        // Into the tutorial's level, as a player starting the game.
        game->Run(60);
        int64_t frames = 5 * 60;
        if (stillness == Stillness::OutOfSight) {
            Push(*game, SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, 0);
            frames = 1 + kIdleWaits;
        } else if (stillness == Stillness::PauseMenu) {
            Push(*game, SDL_KEYDOWN, SDL_WINDOWEVENT_NONE, SDLK_ESCAPE);
            Push(*game, SDL_KEYUP, SDL_WINDOWEVENT_NONE, SDLK_ESCAPE);
            frames = 3 + kIdleWaits;
        }
        const double wallBefore = Seconds(CLOCK_MONOTONIC);
        const double cpuBefore = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        game->Run(frames);
        const double wall = Seconds(CLOCK_MONOTONIC) - wallBefore;
        const double share = (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore) / wall;
        state.SetIterationTime(wall);
        state.counters["cpu_share_percent"] = share * 100.0;
        state.counters["wall_seconds"] = wall;
        if (stillness != Stillness::Playing && !game->runtime().paused() &&
            !game->runtime().held()) {
            state.SkipWithError("the game did not stand still");
        } else if (stillness != Stillness::Playing && share > kMostIdleShare) {
            state.SkipWithError(("a still game burnt " + std::to_string(share * 100.0) +
                                 " % of a core, more than 2 %")
                                    .c_str());
        }
    }
}
BENCHMARK(BM_IdleCpuShare)
    ->ArgName("still")
    ->Arg(static_cast<int>(Stillness::Playing))
    ->Arg(static_cast<int>(Stillness::OutOfSight))
    ->Arg(static_cast<int>(Stillness::PauseMenu))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv);
}
