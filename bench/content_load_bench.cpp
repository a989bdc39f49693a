// Loading every piece of content at start: the whole of assets/ as the game reads it (data,
// models, pictures, prefabs, the game scene), and the models and pictures alone. The whole
// load must stay within 100 ms, so a cold start reaches its first frame within 300 ms.
#include <filesystem>
#include <memory>

#include "CheckedMain.h"
#include "SourceAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "content/GltfReader.h"
#include "platform/scene/Runtime.h"
#include "testing/TestPlatform.h"

namespace tarnwick {
namespace {

// Compared with the mean wall-clock seconds per iteration, not with the slowest single load.
constexpr double kSlowestLoadSeconds = 0.100;

std::size_t Triangles(const ContentRegistry& content) {
    std::size_t triangles = 0;
    for (const auto& mesh : content.Table<Mesh>().all())
        triangles += mesh->triangleCount();
    return triangles;
}

void BM_LoadAllContent(benchmark::State& state) {
    // Declared outside the loop because each iteration destroys its registry; the counters
    // therefore describe the last load.
    std::size_t cars = 0, models = 0, textures = 0, triangles = 0;
    for (auto _ : state) {
        // A new platform, registry and runtime each time, so no iteration finds content already
        // loaded by the one before. Building and destroying them counts in the measured time.
        TestPlatform world;
        ContentRegistry content(world.settings);
        ContentLoader loader(TARNWICK_ASSETS_DIR);
        loader.LoadData(content);
        Runtime runtime(world.platform);
        loader.LoadScenes(content, runtime);
        benchmark::DoNotOptimize(runtime.scene().objectCount());
        cars = content.carCount();
        models = content.Table<GltfModel>().size();
        textures = content.Table<Texture>().size();
        triangles = Triangles(content);
    }
    state.counters["cars"] = static_cast<double>(cars);
    state.counters["models"] = static_cast<double>(models);
    state.counters["textures"] = static_cast<double>(textures);
    state.counters["triangles"] = static_cast<double>(triangles);
    // A run failed here keeps no time, so CheckLoadTime finds nothing to judge and the failure is
    // counted once, by the reporter. With 10 models and 12 cars, for example, the run fails.
    Require(state, models >= 11 && cars >= 12, "the shipped cars did not load");
}
// The unit changes only the printed figures; RunTimes still holds seconds.
BENCHMARK(BM_LoadAllContent)->Unit(benchmark::kMillisecond);

void BM_LoadModels(benchmark::State& state) {
    std::vector<std::filesystem::path> files;
    // The folder is listed once, before timing starts, and without descending into subfolders;
    // every entry goes to the reader.
    for (const auto& each :
         std::filesystem::directory_iterator(std::filesystem::path(TARNWICK_ASSETS_DIR) / "models"))
        files.push_back(each.path());
    for (auto _ : state) {
        TestPlatform world;
        ContentRegistry content(world.settings);
        for (const auto& file : files)
            GltfReader::Read(file, content);
        benchmark::DoNotOptimize(content.Table<Mesh>().size());
    }
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_LoadModels)->Unit(benchmark::kMillisecond);

void BM_LoadPictures(benchmark::State& state) {
    // Built once and reused, so its construction is not timed here, unlike in BM_LoadAllContent.
    ContentLoader loader(TARNWICK_ASSETS_DIR);
    for (auto _ : state) {
        TestPlatform world;
        ContentRegistry content(world.settings);
        loader.LoadDataFile("textures", content);
        benchmark::DoNotOptimize(content.Table<Texture>().size());
    }
}
BENCHMARK(BM_LoadPictures)->Unit(benchmark::kMillisecond);

int CheckLoadTime(const RunTimes& times) {
    // The name must match the registered function's, or the limit is silently not checked.
    const auto whole = times.SecondsPerIteration("BM_LoadAllContent");
    if (!whole) return 0;  // filtered out or failed
    std::fprintf(stderr, "loading all content: %.1f ms\n", *whole * 1e3);
    // Exactly 100 ms still passes; 0.1004 s prints as 100.4 ms and returns 1, which makes the
    // program exit with 1.
    if (*whole > kSlowestLoadSeconds) {
        std::fprintf(stderr, "loading all content takes more than %.0f ms\n",
                     kSlowestLoadSeconds * 1e3);
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv, tarnwick::CheckLoadTime);
}
