// A bot's level played headless, and the same level played back from its recording: a replay
// must keep up with the bot (it does the bot's frames without the bot's looking), so a bug
// report replays as fast as the run that made it. Also a recorded frame and a replayed frame
// of the input alone, which must allocate nothing once their buffers have grown.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "AllocationCounter.h"
#include "CheckedMain.h"
#include "SourceAssets.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/local/ContentVersion.h"
#include "platform/recording/InputRecorder.h"
#include "platform/recording/InputRecording.h"
#include "platform/recording/ReplayInput.h"
#include "platform/scene/Runtime.h"
#include "support/TempDirectory.h"
#include "testing/CapturingLog.h"

namespace tarnwick {
namespace {

// Each run starts on a settings file of its own, as a first start does (the same file again
// would hold the level before and play the next).
CommandLine Line(const TempDirectory& folder) {
    static int runs = 0;
    CommandLine line;
    line.headless = true;
    line.settingsPath = (folder / ("run" + std::to_string(runs++) + ".db")).string();
    // The game refuses a device for its events (only a plain file is appended to).
    line.analyticsPath = (folder / "events.txt").string();
    return line;
}

const TempDirectory& Folder() {
    static TempDirectory folder;
    return folder;
}

std::string Recorded() {
    static const std::string file = [] {
        CommandLine line = Line(Folder());
        line.autoplay = 1;
        line.recordPath = (Folder() / "level.rec").string();
        std::string error;
        std::unique_ptr<Game> game = Game::Create(line, error);
        std::ostringstream progress;
        if (game) game->Autoplay(1, progress);
        return line.recordPath;
    }();
    return file;
}

// Times `play` on a game started from the line (the start is left out) and counts the frames
// it played; `play` answers whether the level ended as it should.
void TimeLevels(benchmark::State& state, const CommandLine& line,
                const std::function<bool(Game&)>& play) {
    int runs = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CommandLine fresh = line;
        fresh.settingsPath = Line(Folder()).settingsPath;
        std::string error;
        std::unique_ptr<Game> game = Game::Create(fresh, error);
        const int64_t before = game ? game->runtime().time().frameCount() : 0;
        state.ResumeTiming();
        if (!game) {
            state.SkipWithError(error.c_str());
            break;
        }
        Require(state, play(*game), "the level did not end");
        frames += game->runtime().time().frameCount() - before;
        ++runs;
    }
    Require(state, frames > 0, "no frames were played");
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / std::max(runs, 1));
}

void BM_AutoplayLevel(benchmark::State& state) {
    CommandLine line = Line(Folder());
    line.autoplay = 1;
    TimeLevels(state, line, [](Game& game) {
        std::ostringstream progress;
        return game.Autoplay(1, progress);
    });
}
BENCHMARK(BM_AutoplayLevel)->Unit(benchmark::kMillisecond);

void BM_ReplayLevel(benchmark::State& state) {
    CommandLine line = Line(Folder());
    line.replayPath = Recorded();
    TimeLevels(state, line, [](Game& game) {
        game.Replay();
        return true;
    });
}
BENCHMARK(BM_ReplayLevel)->Unit(benchmark::kMillisecond);

InputRecording::Header BenchHeader() {
    InputRecording::Header header;
    header.content = "bench";
    return header;
}

// A frame with two fingers down and the pointer moving: the recorder's busiest kind of line.
InputState BusyFrame(int frame) {
    InputState input;
    const float x = static_cast<float>(frame % 1000);
    input.touches = {{0, {x, 200.0f}, {1.0f, 0.0f}, TouchPhase::Moved},
                     {1, {500.0f, x}, {}, TouchPhase::Stationary}};
    input.pointerPosition = input.touches[0].position;
    input.pointerDelta = {1.0f, 0.0f};
    input.pointerHeld = true;
    return input;
}

void BM_RecordFrame(benchmark::State& state) {
    CapturingLog log;
    InputState sampled = BusyFrame(0);
    std::string error;
    std::unique_ptr<InputRecorder> recorder = InputRecorder::Create(
        (Folder() / "record.rec").string(), BenchHeader(), sampled, log, error);
    if (!recorder) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 600; ++i)
        recorder->Poll(1.0f / 60.0f);
    long before = HeapAllocations();
    int frame = 0;
    for (auto _ : state) {
        // Copied into the buffers that are there, as the runtime's sample does.
        sampled.touches[0].position.x = static_cast<float>(++frame % 1000);
        recorder->Poll(1.0f / 60.0f);
    }
    FailIfAllocated(state, HeapAllocations() - before);
}
BENCHMARK(BM_RecordFrame);

void BM_ReplayFrame(benchmark::State& state) {
    const std::string file = (Folder() / "busy.rec").string();
    {
        CapturingLog log;
        InputState sampled;
        std::string error;
        std::unique_ptr<InputRecorder> recorder =
            InputRecorder::Create(file, BenchHeader(), sampled, log, error);
        for (int i = 0; i < 100'000; ++i) {
            sampled = BusyFrame(i);
            recorder->Poll(1.0f / 60.0f);
        }
    }
    std::string error;
    std::optional<InputRecording> recording = InputRecording::Read(file, error);
    if (!recording) {
        state.SkipWithError(error.c_str());
        return;
    }
    ReplayInput replay(std::move(*recording));
    InputState input = BusyFrame(0);
    long before = HeapAllocations();
    for (auto _ : state) {
        if (!replay.Advance()) {
            // Played through: start it over, outside the count.
            state.PauseTiming();
            const long restarting = HeapAllocations();
            replay = ReplayInput(InputRecording(replay.recording()));
            replay.Advance();
            before += HeapAllocations() - restarting;
            state.ResumeTiming();
        }
        replay.Sample(input);
        benchmark::DoNotOptimize(input.touches.data());
    }
    FailIfAllocated(state, HeapAllocations() - before);
}
BENCHMARK(BM_ReplayFrame);

// What recording or replaying adds to the start: the version of the content folder.
void BM_ContentVersionOfTheAssets(benchmark::State& state) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TARNWICK_ASSETS_DIR)) {
        if (entry.is_regular_file()) bytes += entry.file_size();
    }
    for (auto _ : state) {
        std::string error;
        Require(state, ContentVersion::Of(TARNWICK_ASSETS_DIR, error).has_value(), "unreadable");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ContentVersionOfTheAssets)->Unit(benchmark::kMillisecond);

// The replay does what the bot's run does less the bot's looking: it must not be slower. The
// margin is for a loaded machine's noise; on a quiet one the replay takes about 60 % of the
// bot's time.
int ReplayKeepsUp(const RunTimes& times) {
    std::optional<double> bot = times.SecondsPerIteration("BM_AutoplayLevel");
    std::optional<double> replay = times.SecondsPerIteration("BM_ReplayLevel");
    if (!bot || !replay || *replay <= *bot * 1.2) return 0;
    std::fprintf(stderr, "a replayed level took %.1f ms, the bot's own %.1f ms\n", *replay * 1e3,
                 *bot * 1e3);
    return 1;
}

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv, tarnwick::ReplayKeepsUp);
}
