// What the window's loop burns while the game stands still: the share of a core the whole
// process (every thread: the game, the software rasteriser's, the mixer's, the settings
// checkpointer) spends over five seconds once the window is out of the player's sight, and once
// the pause menu shows with nothing touched, beside a level being played for comparison. Both
// still games must stay at or under 2 % of a core. The window is a real X11 one on an Xvfb
// display the benchmark starts for itself (SDL's off-screen driver cannot sleep until an event:
// it wakes every millisecond to look), drawn by the game's own renderer on Mesa's llvmpipe, so a
// loop that kept drawing would show.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "CheckedMain.h"
#include "app/WindowedGame.h"
#include "platform/gl/GlFrameRenderer.h"
#include "platform/scene/Runtime.h"
#include "platform/sdl/SdlWindow.h"
#include "support/TempDirectory.h"

extern char** environ;

namespace tarnwick {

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

// An Xvfb display of the program's own, on the first free number from 90, ended with it: one
// for the whole run, since SDL keeps its video, and so its connection, for the process's life.
class OwnDisplay {
public:
    bool Start() {
        for (int number = 90; number < 130; ++number) {
            const std::string digits = std::to_string(number);
            const std::filesystem::path socket =
                std::filesystem::path("/tmp/.X11-unix") / ("X" + digits);
            const std::filesystem::path lock =
                std::filesystem::path("/tmp") / (".X" + digits + "-lock");
            if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
            std::string name = ":";
            name += digits;
            std::string program = "Xvfb";
            std::string screen = "-screen", size = "0", depth = "540x960x24";
            std::string noTcp = "-nolisten", tcp = "tcp";
            char* argv[] = {program.data(), name.data(),  screen.data(), size.data(),
                            depth.data(),   noTcp.data(), tcp.data(),    nullptr};
            if (posix_spawnp(&server_, "Xvfb", nullptr, nullptr, argv, environ) != 0) return false;
            for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!std::filesystem::exists(socket)) return false;
            setenv("DISPLAY", name.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            return true;
        }
        return false;
    }
    ~OwnDisplay() {
        if (server_ <= 0) return;
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }

private:
    pid_t server_ = 0;
};

enum class Stillness { Playing, OutOfSight, PauseMenu };

void BM_IdleCpuShare(benchmark::State& state, bool displayStarted) {
    if (!displayStarted) {
        state.SkipWithError("Xvfb could not start a display (scripts/install-deps.sh installs it)");
        return;
    }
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
        // Into the tutorial's level, as a player starting the game; then the frames that make
        // it still (the one that draws the menu, the two quiet ones after the key's events).
        game->Run(60);
        int64_t frames = 5 * 60;
        if (stillness == Stillness::OutOfSight) {
            Push(*game, SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, 0);
            game->Run(1);
            frames = kIdleWaits;
        } else if (stillness == Stillness::PauseMenu) {
            Push(*game, SDL_KEYDOWN, SDL_WINDOWEVENT_NONE, SDLK_ESCAPE);
            Push(*game, SDL_KEYUP, SDL_WINDOWEVENT_NONE, SDLK_ESCAPE);
            game->Run(4);
            frames = kIdleWaits;
        }
        const double wallBefore = Seconds(CLOCK_MONOTONIC);
        const double cpuBefore = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        game->Run(frames);
        const double wall = Seconds(CLOCK_MONOTONIC) - wallBefore;
        const double share = (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore) / wall;
        state.SetIterationTime(wall);
        state.counters["cpu_share_percent"] = share * 100.0;
        state.counters["wall_seconds"] = wall;
        const bool still = stillness != Stillness::Playing;
        if (still && !game->runtime().paused() && !game->runtime().held()) {
            state.SkipWithError("the game did not stand still");
        } else if (still && share > kMostIdleShare && !ShortRun()) {
            state.SkipWithError(("a still game burnt " + std::to_string(share * 100.0) +
                                 " % of a core, more than 2 %")
                                    .c_str());
        }
    }
}
}  // namespace tarnwick

int main(int argc, char** argv) {
    using tarnwick::Stillness;
    tarnwick::OwnDisplay display;
    benchmark::RegisterBenchmark("BM_IdleCpuShare", tarnwick::BM_IdleCpuShare, display.Start())
        ->ArgName("still")
        ->Arg(static_cast<int>(Stillness::Playing))
        ->Arg(static_cast<int>(Stillness::OutOfSight))
        ->Arg(static_cast<int>(Stillness::PauseMenu))
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
    return tarnwick::RunCheckedBenchmarks(argc, argv);
}
