// One settings write committed to disk: how long the frame waits for SetInt or SetString on
// the SQLite store, as p50, p99, p99.9 and the maximum of single writes. Writes come back to
// back, or one a millisecond (far more often than the game writes, and with room for the
// store's checkpoints between them). Beside them, the same upsert on bare SQLite under other
// journal settings; "wal_full" checkpoints inside the commit, as SQLite does by default. The
// store is one an earlier run has written to; the bare files are new.
//
// Files go to $TARNWICK_BENCH_DIR, else the system temp folder: run it on the disk the
// player's data folder lives on, as a memory-backed folder syncs for free (the program warns
// when it is). A write that fails fails the run.
#include <benchmark/benchmark.h>
#include <linux/magic.h>
#include <sqlite3.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "CheckedMain.h"
#include "platform/local/SqliteSettingsStore.h"
#include "testing/CapturingLog.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 64;
constexpr int kStoreWrites = 10000;
constexpr int kBareWrites = 5000;
constexpr int kEarlierRunWrites = 200;

fs::path BenchBase() {
    const char* chosen = std::getenv("TARNWICK_BENCH_DIR");
    return chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path();
}

fs::path BenchFolder(const std::string& name) {
    fs::path folder = BenchBase() / ("tarnwick-bench-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void WarnWhenMemoryBacked(const fs::path& folder) {
    struct statfs info {};
    if (statfs(folder.c_str(), &info) != 0) return;
    if (info.f_type == TMPFS_MAGIC || info.f_type == RAMFS_MAGIC) {
        std::cerr << "warning: " << folder.string()
                  << " is memory-backed, so syncs cost nothing; set TARNWICK_BENCH_DIR to a "
                     "folder on a real disk\n";
    }
}

double Percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0.0;
    return sorted[static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1))];
}

// Times each call of write alone, the given gap apart, and publishes the latency percentiles in
// microseconds. A write answers an error text when it failed, which ends the run as an error.
void TimeEachWrite(benchmark::State& state, const std::function<std::string(int)>& write) {
    const auto gap = std::chrono::microseconds(state.range(0));
    std::vector<double> seconds;
    int n = 0;
    for (auto _ : state) {
        if (gap.count() > 0) std::this_thread::sleep_for(gap);
        auto start = std::chrono::steady_clock::now();
        std::string error = write(n++);
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(took.count());
        seconds.push_back(took.count());
    }
    std::sort(seconds.begin(), seconds.end());
    state.counters["p50_us"] = Percentile(seconds, 0.50) * 1e6;
    state.counters["p99_us"] = Percentile(seconds, 0.99) * 1e6;
    state.counters["p99.9_us"] = Percentile(seconds, 0.999) * 1e6;
    state.counters["max_us"] = seconds.empty() ? 0.0 : seconds.back() * 1e6;
}

std::vector<std::string> Keys(const std::string& prefix) {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i)
        keys.push_back(prefix + std::to_string(i));
    return keys;
}

// Times each committed write that `write(store, n)` makes on a store that an earlier run has
// used, as every start but the very first finds it.
template <class Write>
void TimeStoreWrites(benchmark::State& state, const char* name, Write write) {
    fs::path folder = BenchFolder(name);
    CapturingLog log;
    {
        auto earlier = SqliteSettingsStore::Open(folder / "settings.db", log).store;
        for (int n = 0; earlier && n < kEarlierRunWrites; ++n)
            write(*earlier, n);
    }
    {
        SqliteSettingsStore::Opened opened = SqliteSettingsStore::Open(folder / "settings.db", log);
        if (!opened.store) {
            state.SkipWithError(("cannot open the store: " + opened.error).c_str());
            return;
        }
        TimeEachWrite(state, [&](int n) {
            write(*opened.store, n);
            return log.lines().empty() ? std::string() : log.lines().front().text;
        });
    }
    fs::remove_all(folder);
}

void BM_SetIntCommitted(benchmark::State& state) {
    std::vector<std::string> keys = Keys("Car");
    TimeStoreWrites(state, "int",
                    [&](SettingsStore& store, int n) { store.SetInt(keys[n % kKeys], n); });
}
BENCHMARK(BM_SetIntCommitted)
    ->ArgName("gap_us")
    ->Arg(0)
    ->Arg(1000)
    ->Iterations(kStoreWrites)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_SetStringCommitted(benchmark::State& state) {
    std::vector<std::string> values = Keys("0,");
    TimeStoreWrites(state, "string", [&](SettingsStore& store, int n) {
        store.SetString("CurrentCar", values[n % kKeys]);
    });
}
BENCHMARK(BM_SetStringCommitted)
    ->ArgName("gap_us")
    ->Arg(1000)
    ->Iterations(kStoreWrites)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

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
    const Journal& journal = kJournals[state.range(1)];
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
        int code = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        return code == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db));
    });
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    fs::remove_all(folder);
}
BENCHMARK(BM_BareSqliteUpsert)
    ->ArgNames({"gap_us", "journal"})
    ->ArgsProduct({{1000}, {0, 1, 2}})
    ->Iterations(kBareWrites)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
    tarnwick::WarnWhenMemoryBacked(tarnwick::BenchBase());
    return tarnwick::RunCheckedBenchmarks(argc, argv);
}
