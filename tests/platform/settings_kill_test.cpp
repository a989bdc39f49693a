#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "platform/local/SettingsStoreFile.h"
#include "platform/local/SqliteSettingsStore.h"
#include "testing/CapturingLog.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxWrites = 200000;
constexpr auto kMaxRun = std::chrono::seconds(5);
constexpr int kFirstStartKills = 50;

// What a child reports besides its write numbers.
constexpr int32_t kStarting = -1;
constexpr int32_t kOpened = -2;

// What the child writes for "K<n>": the kinds take turns.
void WriteNumbered(SettingsStore& store, int32_t n) {
    std::string key = std::string("K").append(std::to_string(n));
    switch (n % 3) {
        case 0:
            store.SetInt(key, n);
            break;
        case 1:
            store.SetFloat(key, static_cast<float>(n) + 0.25f);
            break;
        default:
            store.SetString(key, "v" + std::to_string(n));
            break;
    }
}

bool HoldsNumbered(const SettingsStore& store, int32_t n) {
    std::string key = std::string("K").append(std::to_string(n));
    switch (n % 3) {
        case 0:
            return store.GetInt(key, -1) == n;
        case 1:
            return store.GetFloat(key, -1.0f) == static_cast<float>(n) + 0.25f;
        default:
            return store.GetString(key) == "v" + std::to_string(n);
    }
}

void Report(int report, int32_t n) {
    if (write(report, &n, sizeof n) != sizeof n) _exit(4);
}

// Writes until killed, telling the parent after each write has returned.
[[noreturn]] void WriteAndReport(SettingsStore& store, const CapturingLog& log, int report) {
    auto deadline = std::chrono::steady_clock::now() + kMaxRun;
    for (int32_t n = 0; n < kMaxWrites && std::chrono::steady_clock::now() < deadline; ++n) {
        WriteNumbered(store, n);
        if (!log.lines().empty()) _exit(3);
        Report(report, n);
    }
    _exit(0);
}

// The child of the first test: opens the store and writes until killed.
[[noreturn]] void WriteUntilKilled(const fs::path& path, int report) {
    CapturingLog log;
    auto store = SqliteSettingsStore::Open(path, log).store;
    if (!store) _exit(2);
    WriteAndReport(*store, log, report);
}

// The child of the second: a first start of the game, on a settings file that does not exist
// yet, as the game opens it; it says when it starts opening and when the store is open.
[[noreturn]] void FirstStartUntilKilled(const fs::path& path, int report) {
    CapturingLog log;
    Report(report, kStarting);
    auto store = SettingsStoreFile::Open(path, log);
    if (!log.lines().empty()) _exit(3);
    Report(report, kOpened);
    WriteAndReport(*store, log, report);
}

bool WaitReadable(int fd, int milliseconds) {
    pollfd wanted{fd, POLLIN, 0};
    return poll(&wanted, 1, milliseconds) == 1;
}

std::vector<int32_t> ReadReports(int fd) {
    std::vector<int32_t> reported;
    int32_t n = 0;
    while (read(fd, &n, sizeof n) == sizeof n)
        reported.push_back(n);
    return reported;
}

// The first column of the first row of a query on the file, as a maintainer would see it.
std::string Answer(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::string result = "no answer";
    if (sqlite3_step(statement) == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        result = text ? text : "NULL";
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

std::string IntegrityCheck(const fs::path& path) {
    return Answer(path, "PRAGMA integrity_check");
}

// A writer forked off, and what it reported before it was killed.
struct Killed {
    bool started = false;
    int status = 0;
    std::vector<int32_t> reported;
};

// Forks a child that runs `child(reportFd)`, and kills it `delay` after its first report.
template <class Child>
Killed KillAfter(std::chrono::microseconds delay, Child child) {
    Killed killed;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return killed;
    pid_t pid = fork();
    if (pid < 0) return killed;
    if (pid == 0) {
        close(pipeEnds[0]);
        child(pipeEnds[1]);
    }
    close(pipeEnds[1]);
    killed.started = WaitReadable(pipeEnds[0], 10000);
    if (killed.started) std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    waitpid(pid, &killed.status, 0);
    killed.reported = ReadReports(pipeEnds[0]);
    close(pipeEnds[0]);
    return killed;
}

class SettingsKill : public ::testing::TestWithParam<int> {
protected:
    SettingsKill() {
        folder = fs::temp_directory_path() / ("tarnwick-settings-kill-" + std::to_string(getpid()) +
                                              "-" + std::to_string(GetParam()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~SettingsKill() override { fs::remove_all(folder); }

    fs::path folder;
};

// Each round kills a writer at its own random moment.
INSTANTIATE_TEST_SUITE_P(Rounds, SettingsKill, ::testing::Range(0, 4));

TEST_P(SettingsKill, EveryReportedWriteSurvivesAKillAtARandomMoment) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto killAfter = std::chrono::milliseconds(std::uniform_int_distribution(1, 150)(random));
    const fs::path path = folder / "settings.db";

    // Time the kill from the first completed write, so it always lands among writes.
    Killed killed = KillAfter(killAfter, [&](int report) { WriteUntilKilled(path, report); });
    const std::vector<int32_t>& reported = killed.reported;

    ASSERT_TRUE(killed.started) << "the writer never completed a write";
    ASSERT_TRUE(WIFSIGNALED(killed.status))
        << "the writer stopped by itself, status " << killed.status;
    ASSERT_FALSE(reported.empty());
    for (size_t i = 0; i < reported.size(); ++i)
        ASSERT_EQ(reported[i], static_cast<int32_t>(i));

    CapturingLog log;
    SqliteSettingsStore::Opened opened = SqliteSettingsStore::Open(path, log);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    for (int32_t n : reported)
        ASSERT_TRUE(HoldsNumbered(*opened.store, n)) << "K" << n;
    EXPECT_THAT(log.lines(), ::testing::IsEmpty());
    opened.store.reset();
    EXPECT_EQ(IntegrityCheck(path), "ok");
}

// Where the kills of one round landed.
struct KillCounts {
    int beforeTheFile = 0;  // no file at the path yet
    int duringTheOpen = 0;  // the file in place, the store not yet open
    int afterTheOpen = 0;   // among the first writes
};

// How long a first start takes to open its store here, so the kills can be spread over it.
std::chrono::microseconds FirstOpenTime(const fs::path& folder) {
    CapturingLog log;
    auto start = std::chrono::steady_clock::now();
    SettingsStoreFile::Open(folder / "calibration" / "settings.db", log);
    auto took = std::chrono::steady_clock::now() - start;
    return std::chrono::duration_cast<std::chrono::microseconds>(took);
}

// The next start after the kill: the file opens on disk without a word, keeps every write the
// child reported, and saves.
void ExpectTheNextStartSaves(const fs::path& path, const std::vector<int32_t>& reported) {
    CapturingLog log;
    {
        auto store = SettingsStoreFile::Open(path, log);
        ASSERT_TRUE(log.lines().empty()) << log.lines().front().text;
        for (int32_t n : reported) {
            if (n >= 0) {
                ASSERT_TRUE(HoldsNumbered(*store, n)) << "K" << n;
            }
        }
        store->SetString("CurrentCar", "0,-1");
    }
    EXPECT_EQ(Answer(path, "SELECT value FROM settings WHERE key = 'CurrentCar'"), "0,-1");
    EXPECT_EQ(Answer(path, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(IntegrityCheck(path), "ok");
}

TEST_P(SettingsKill, AKillDuringTheFirstOpenOfANewFileNeverStopsTheNextStartSaving) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Spread over the open and a little past it.
    const auto window = std::max<int64_t>(1000, FirstOpenTime(folder).count() * 3 / 2);

    KillCounts counts;
    for (int run = 0; run < kFirstStartKills; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const fs::path path = folder / ("first-" + std::to_string(run)) / "settings.db";
        const auto delay =
            std::chrono::microseconds(std::uniform_int_distribution<int64_t>(0, window)(random));

        Killed killed = KillAfter(delay, [&](int report) { FirstStartUntilKilled(path, report); });

        ASSERT_TRUE(killed.started) << "the child never began";
        ASSERT_TRUE(WIFSIGNALED(killed.status)) << "the child stopped, status " << killed.status;
        const auto& reported = killed.reported;
        if (std::find(reported.begin(), reported.end(), kOpened) != reported.end()) {
            ++counts.afterTheOpen;
        } else if (fs::exists(path)) {
            ++counts.duringTheOpen;
        } else {
            ++counts.beforeTheFile;
        }
        ExpectTheNextStartSaves(path, reported);
    }
    std::printf(
        "first-open kills: %d before the file was in place, %d with the file in place "
        "during the open, %d after the open\n",
        counts.beforeTheFile, counts.duringTheOpen, counts.afterTheOpen);
}

// Kills one after another on the same file, each at a random moment of a game's start and its
// writes, as a player's phone might over months: every write a run acknowledged is there at the
// end, whatever run wrote it, and the file passes its check. `make test` runs a short campaign;
// scripts/kill-campaign.sh sets TARNWICK_KILLS for the long one (1,000 kills and more).
int KillsWanted() {
    const char* wanted = std::getenv("TARNWICK_KILLS");
    const int kills = wanted ? std::atoi(wanted) : 0;
    return kills > 0 ? kills : 120;
}

// A start of the game on the file, then writes numbered on from `first`, until killed.
[[noreturn]] void StartAndWriteFrom(const fs::path& path, int32_t first, int report) {
    CapturingLog log;
    auto store = SettingsStoreFile::Open(path, log);
    if (!log.lines().empty()) _exit(3);
    Report(report, kOpened);
    for (int32_t n = first; n < first + kMaxWrites; ++n) {
        WriteNumbered(*store, n);
        if (!log.lines().empty()) _exit(3);
        Report(report, n);
    }
    _exit(0);
}

TEST(SettingsKillCampaign, KillsAtRandomMomentsOnOneFileLoseNoAcknowledgedWrite) {
    const int kills = KillsWanted();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(kills) + " kills");
    std::mt19937 random(seed);
    const fs::path folder =
        fs::temp_directory_path() / ("tarnwick-kill-campaign-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "settings.db";
    const auto window = std::max<int64_t>(2000, FirstOpenTime(folder).count() * 2);

    std::vector<int32_t> acknowledged;
    int32_t next = 0;
    int duringTheStart = 0;
    for (int round = 0; round < kills; ++round) {
        const auto delay =
            std::chrono::microseconds(std::uniform_int_distribution<int64_t>(0, window)(random));
        Killed killed = KillAfter(delay, [&](int report) {
            Report(report, kStarting);
            StartAndWriteFrom(path, next, report);
        });
        ASSERT_TRUE(killed.started) << "round " << round;
        ASSERT_TRUE(WIFSIGNALED(killed.status))
            << "round " << round << ": the child stopped, status " << killed.status;
        bool opened = false;
        for (int32_t n : killed.reported) {
            if (n == kOpened) opened = true;
            if (n >= 0) acknowledged.push_back(n);
        }
        if (!opened) ++duringTheStart;
        if (!acknowledged.empty()) next = acknowledged.back() + 1;
    }

    CapturingLog log;
    auto store = SettingsStoreFile::Open(path, log);
    ASSERT_THAT(log.lines(), ::testing::IsEmpty());
    for (int32_t n : acknowledged)
        ASSERT_TRUE(HoldsNumbered(*store, n)) << "K" << n;
    store.reset();
    EXPECT_EQ(IntegrityCheck(path), "ok");
    std::printf("%d kills on one file (%d during the start), %zu acknowledged writes all kept\n",
                kills, duringTheStart, acknowledged.size());
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tarnwick
