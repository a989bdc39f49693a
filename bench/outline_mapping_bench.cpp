// Mapping a sticker outline onto the car body when the player picks a sticker: 1,000 outline
// vertices on a body of 100,000 triangles, by testing every triangle for every vertex, and
// through the texture-space index built once per car (whose building is measured too). The
// index must answer the very same points, bit for bit, map the outline in at most 2 ms, and be
// at least 50 times faster than testing every triangle; the program fails otherwise.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "CheckedMain.h"
#include "gameplay/MeshExtention.h"
#include "gameplay/TextureSpaceIndex.h"
#include "platform/math/Random.h"
#include "testing/UvMeshes.h"

namespace tarnwick {
namespace {

constexpr int kColumns = 250;
constexpr int kRows = 200;  // 50,000 quads: 100,000 triangles
constexpr int kOutlineVertices = 1000;
constexpr double kSlowestIndexedSeconds = 0.002;
constexpr double kLeastSpeedUp = 50.0;

// The same body and outline for every benchmark of the program.
struct Outline {
    Random random{2024};
    Mesh body = JitteredUvGrid(random, kColumns, kRows, 0.3f);
    std::vector<Vector2> uvs = OutlineUvs(random, body, kOutlineVertices);
};

bool SameBits(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)) == 0;
}

void BM_OutlineBruteForce(benchmark::State& state) {
    Outline outline;
    std::size_t mapped = 0;
    for (auto _ : state) {
        std::vector<Vector3> points =
            MeshExtention::GetFirstMappedPoints(outline.body, outline.uvs);
        mapped = points.size();
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["points"] = static_cast<double>(mapped);
}
BENCHMARK(BM_OutlineBruteForce)->Unit(benchmark::kMillisecond);

void BM_OutlineIndexed(benchmark::State& state) {
    Outline outline;
    TextureSpaceIndex index;
    index.Build(outline.body);
    std::vector<Vector3> points;
    points.reserve(outline.uvs.size());
    for (auto _ : state) {
        points.clear();
        index.MapPoints(outline.uvs, points);
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["points"] = static_cast<double>(points.size());
    state.counters["tested everywhere"] = static_cast<double>(index.everywhereCount());
    const std::vector<Vector3> everyTriangle =
        MeshExtention::GetFirstMappedPoints(outline.body, outline.uvs);
    if (!SameBits(points, everyTriangle)) {
        state.SkipWithError("the index maps other points than testing every triangle");
    }
}
BENCHMARK(BM_OutlineIndexed)->Unit(benchmark::kMillisecond);

void BM_OutlineIndexBuild(benchmark::State& state) {
    Outline outline;
    TextureSpaceIndex index;
    for (auto _ : state) {
        index.Build(outline.body);
        benchmark::DoNotOptimize(&index);
    }
    state.counters["cells"] = static_cast<double>(index.cellCount());
}
BENCHMARK(BM_OutlineIndexBuild)->Unit(benchmark::kMillisecond);

int CheckSpeedUp(const RunTimes& times) {
    const auto bruteForce = times.SecondsPerIteration("BM_OutlineBruteForce");
    const auto indexed = times.SecondsPerIteration("BM_OutlineIndexed");
    if (!bruteForce || !indexed) return 0;  // one of them was filtered out or failed
    int broken = 0;
    const double speedUp = *bruteForce / *indexed;
    std::fprintf(stderr,
                 "outline mapping: %.3f ms indexed, %.1f ms testing every triangle, %.0fx\n",
                 *indexed * 1e3, *bruteForce * 1e3, speedUp);
    if (*indexed > kSlowestIndexedSeconds) {
        std::fprintf(stderr, "the indexed mapping takes more than %.0f ms\n",
                     kSlowestIndexedSeconds * 1e3);
        ++broken;
    }
    if (speedUp < kLeastSpeedUp) {
        std::fprintf(stderr, "the indexed mapping is less than %.0f times faster\n", kLeastSpeedUp);
        ++broken;
    }
    return broken;
}

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv, tarnwick::CheckSpeedUp);
}
