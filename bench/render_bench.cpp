// A frame of the shipped paint shop drawn off screen at 540 x 960 while the bot sprays the car
// body: the game's step (the bot's touch, the gun with its jets and smoke, the camera, the
// interface), the renderer's work on the CPU (the render list, uniforms, vertex streams, the
// interface's glyphs) and GL's own (llvmpipe drawing, waited for with glFinish). Reports
// milliseconds per frame, the share of each part, and heap allocations per frame of the
// renderer and of the game. The sweep is wound back before it ends, so every timed frame sprays.
// The run fails when the renderer allocates in a steady frame or a frame takes over 1/60 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "CheckedMain.h"
#include "app/WindowedGame.h"
#include "gameplay/CarSprayPainter.h"
#include "platform/gl/GlFrameRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Runtime.h"
#include "support/TempDirectory.h"

namespace tarnwick {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// How long the bot may take to reach the spray of the first car's body.
constexpr int kMostFramesToSpraying = 60 * 300;
constexpr double kSlowestFrameSeconds = 1.0 / 60.0;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

struct PaintShop {
    TempDirectory folder;
    std::unique_ptr<WindowedGame> game;
    GlRenderer* renderer = nullptr;
    CarSprayPainter* gun = nullptr;
    std::string error;

    // The window on SDL's off-screen driver, the bot playing the first level from a first run.
    bool Open() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowedGame::Options options;
        options.offscreen = true;
        options.makeRenderer = &GlFrameRenderer::Create;
        game = WindowedGame::Open(options, error);
        if (!game) return false;
        CommandLine commandLine;
        commandLine.settingsPath = (folder / "settings.db").string();
        commandLine.analyticsPath = (folder / "analytics.jsonl").string();
        commandLine.autoplay = 1;
        if (!game->Start(commandLine, error)) return false;
        renderer = &static_cast<GlFrameRenderer*>(game->renderer())->renderer();
        gun = game->runtime().scene().FindObjectOfType<CarSprayPainter>(true);
        if (gun == nullptr) error = "the paint shop has no car gun";
        return gun != nullptr;
    }

    bool Spraying() const {
        return gun->canSpray && gun->sprayRightParentSystem &&
               gun->sprayRightParentSystem->isPlaying();
    }

    // Steps (undrawn) until the bot sprays the body, then a second of drawn frames, so every
    // buffer and texture has grown.
    bool ReachSpraying() {
        for (int frame = 0; frame < kMostFramesToSpraying && !Spraying(); ++frame)
            game->Step(kFrame);
        if (!Spraying()) {
            error = "the bot did not start spraying the body";
            return false;
        }
        for (int frame = 0; frame < 60; ++frame)
            Frame();
        return true;
    }

    // The sweep back to its start before it ends, so that the body is never done.
    void Wind() {
        if (gun->tempPos < CarSprayPainter::kEndSprayPos + 0.5f)
            gun->tempPos = CarSprayPainter::kRestSprayPos;
    }

    void Frame() {
        Wind();
        game->Step(kFrame);
        game->Draw();
        renderer->Finish();
    }
};

void BM_PaintShopFrameDrawnWhileSpraying(benchmark::State& state) {
    PaintShop shop;
    if (!shop.Open() || !shop.ReachSpraying()) {
        state.SkipWithError(shop.error.c_str());
        return;
    }
    double logic = 0, drawing = 0, gl = 0;
    long gameAllocations = 0, rendererAllocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        shop.Wind();
        const long before = HeapAllocations();
        const Clock::time_point start = Clock::now();
        shop.game->Step(kFrame);
        const Clock::time_point stepped = Clock::now();
        const long afterStep = HeapAllocations();
        shop.game->Draw();
        const Clock::time_point drawn = Clock::now();
        rendererAllocations += HeapAllocations() - afterStep;
        shop.renderer->Finish();
        const Clock::time_point finished = Clock::now();
        gameAllocations += afterStep - before;
        logic += Seconds(start, stepped);
        drawing += Seconds(stepped, drawn);
        gl += Seconds(drawn, finished);
        ++frames;
    }
    if (!shop.Spraying()) {
        state.SkipWithError("the timed frames did not spray");
        return;
    }
    const double total = logic + drawing + gl;
    const double perFrame = total / static_cast<double>(frames);
    state.counters["ms_per_frame"] = perFrame * 1e3;
    state.counters["fps"] = 1.0 / perFrame;
    state.counters["logic_share"] = logic / total;
    state.counters["renderer_share"] = drawing / total;
    state.counters["gl_share"] = gl / total;
    state.counters["game_allocs_per_frame"] =
        static_cast<double>(gameAllocations) / static_cast<double>(frames);
    state.counters["particles"] = shop.renderer->particlesDrawn();
    state.counters["graphics"] = shop.renderer->graphicsDrawn();
    // Said as well, since a failed run's counters are not shown.
    std::fprintf(stderr,
                 "%.2f ms per frame: game logic %.0f%%, renderer %.0f%%, GL %.0f%%; "
                 "allocations per frame: renderer %.2f, game %.2f\n",
                 perFrame * 1e3, logic / total * 100, drawing / total * 100, gl / total * 100,
                 static_cast<double>(rendererAllocations) / static_cast<double>(frames),
                 static_cast<double>(gameAllocations) / static_cast<double>(frames));
    RequireTime(state, perFrame <= kSlowestFrameSeconds, "a frame takes longer than 1/60 s");
    FailIfAllocated(state, rendererAllocations);
}
BENCHMARK(BM_PaintShopFrameDrawnWhileSpraying)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv);
}
