#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "platform/local/SqliteSettingsStore.h"
#include "testing/CapturingLog.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxWrites = 200000;
constexpr auto kMaxRun = std::chrono::seconds(5);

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

// The child: writes until killed, telling the parent after each write has returned.
[[noreturn]] void WriteUntilKilled(const fs::path& path, int report) {
    CapturingLog log;
    auto store = SqliteSettingsStore::Open(path, log).store;
    if (!store) _exit(2);
    auto deadline = std::chrono::steady_clock::now() + kMaxRun;
    for (int32_t n = 0; n < kMaxWrites && std::chrono::steady_clock::now() < deadline; ++n) {
        WriteNumbered(*store, n);
        if (!log.lines().empty()) _exit(3);
        if (write(report, &n, sizeof n) != sizeof n) _exit(4);
    }
    _exit(0);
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

std::string IntegrityCheck(const fs::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    std::string result = "no answer";
    if (sqlite3_step(statement) == SQLITE_ROW) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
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

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        WriteUntilKilled(path, pipeEnds[1]);
    }
    close(pipeEnds[1]);

    // Time the kill from the first completed write, so it always lands among writes.
    bool started = WaitReadable(pipeEnds[0], 10000);
    if (started) std::this_thread::sleep_for(killAfter);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<int32_t> reported = ReadReports(pipeEnds[0]);
    close(pipeEnds[0]);

    ASSERT_TRUE(started) << "the writer never completed a write";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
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

}  // namespace
}  // namespace tarnwick
