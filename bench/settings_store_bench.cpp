// One settings write committed to disk: how long the frame waits for SetInt or SetString on
// the SQLite store, as p50 and p99 of single writes. Beside it, the same upsert on bare
// SQLite under other journal settings, to show what the chosen one costs.
//
// Files go to $TARNWICK_BENCH_DIR, else the system temp folder: run it on the disk the
// player's data folder lives on, as a memory-backed /tmp syncs for free.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/local/SqliteSettingsStore.h"
#include "platform/local/StderrLog.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 64;

fs::path BenchFolder(const std::string& name) {
    const char* chosen = std::getenv("TARNWICK_BENCH_DIR");
    fs::path base = chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path();
    fs::path folder = base / ("tarnwick-bench-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

double Percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0.0;
    return sorted[static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1))];
}

// Times each call of write alone and publishes the latency percentiles in microseconds.
void TimeEachWrite(benchmark::State& state, const std::function<void(int)>& write) {
    std::vector<double> seconds;
    int n = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        write(n++);
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        seconds.push_back(took.count());
    }
    std::sort(seconds.begin(), seconds.end());
    state.counters["p50_us"] = Percentile(seconds, 0.50) * 1e6;
    state.counters["p99_us"] = Percentile(seconds, 0.99) * 1e6;
    state.counters["max_us"] = seconds.empty() ? 0.0 : seconds.back() * 1e6;
}

std::vector<std::string> Keys(const std::string& prefix) {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i)
        keys.push_back(prefix + std::to_string(i));
    return keys;
}

// Times each committed write that `write(store, n)` makes on a fresh store.
template <class Write>
void TimeStoreWrites(benchmark::State& state, const char* name, Write write) {
    fs::path folder = BenchFolder(name);
    StderrLog log;
    {
        auto store = SqliteSettingsStore::Open(folder / "settings.db", log).store;
        if (!store) {
            state.SkipWithError("cannot open the store");
            return;
        }
        TimeEachWrite(state, [&](int n) { write(*store, n); });
    }
    fs::remove_all(folder);
}

void BM_SetIntCommitted(benchmark::State& state) {
    std::vector<std::string> keys = Keys("Car");
    TimeStoreWrites(state, "int",
                    [&](SettingsStore& store, int n) { store.SetInt(keys[n % kKeys], n); });
}
BENCHMARK(BM_SetIntCommitted)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SetStringCommitted(benchmark::State& state) {
    std::vector<std::string> values = Keys("0,");
    TimeStoreWrites(state, "string", [&](SettingsStore& store, int n) {
        store.SetString("CurrentCar", values[n % kKeys]);
    });
}
BENCHMARK(BM_SetStringCommitted)->UseManualTime()->Unit(benchmark::kMicrosecond);

struct Journal {
    const char* name;
    const char* pragmas;
};

// Full sync in both durable modes; WAL with NORMAL skips the sync at commit (a power cut can
// lose the last writes) and is here only as the floor.
const Journal kJournals[] = {
    {"wal_full", "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"},
    {"delete_full", "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"},
    {"wal_normal", "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"},
};

void BM_BareSqliteUpsert(benchmark::State& state) {
    const Journal& journal = kJournals[state.range(0)];
    state.SetLabel(journal.name);
    fs::path folder = BenchFolder(journal.name);
    sqlite3* db = nullptr;
    sqlite3_open((folder / "settings.db").c_str(), &db);
    sqlite3_exec(db, journal.pragmas, nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings VALUES(?1, 'int', ?2) ON CONFLICT(key) DO "
                       "UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &upsert, nullptr);
    std::vector<std::string> keys = Keys("Car");
    TimeEachWrite(state, [&](int n) {
        const std::string& key = keys[n % kKeys];
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, n);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    });
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    fs::remove_all(folder);
}
BENCHMARK(BM_BareSqliteUpsert)
    ->DenseRange(0, static_cast<int>(std::size(kJournals)) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnwick

BENCHMARK_MAIN();
