#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace tarnwick {

// Copies a settings database's write-ahead log back into the file on a thread of its own, on a
// connection of its own, so that no settings write on the frame thread waits for a checkpoint.
// Checkpoints asked for are passive: they never hold up a writer, and a write is durable in the
// log whether or not a checkpoint ever runs. Once the writes pause (kQuiet after the last), the
// log is copied back whole and cut to nothing, so it never stays large nor fills a small disk.
class WalCheckpointer {
public:
    // Answers nullptr when this SQLite build cannot share a file between threads or the second
    // connection cannot be opened; the writer then checkpoints for itself.
    static std::unique_ptr<WalCheckpointer> Start(const std::filesystem::path& path,
                                                  const char* vfs);

    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;
    // Lets a running checkpoint finish, then stops.
    ~WalCheckpointer();

    static constexpr std::chrono::milliseconds kQuiet{500};

    // Asks for a checkpoint soon; cheap enough to call after every commit.
    void Request();
    // Tells of a commit (or a write that failed): the log is cut once the writes pause.
    void Wrote();

private:
    explicit WalCheckpointer(sqlite3* db);

    void Run();
    void Checkpoint(int mode);

    sqlite3* db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool written_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tarnwick
