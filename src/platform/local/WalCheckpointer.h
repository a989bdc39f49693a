#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace tarnwick {

// Copies a settings database's write-ahead log back into the file on a thread of its own, on a
// connection of its own, so that no settings write on the frame thread waits for a checkpoint.
// Checkpoints are passive: they never hold up a writer, and a write is durable in the log
// whether or not a checkpoint ever runs.
class WalCheckpointer {
public:
    // Answers nullptr when this SQLite build cannot share a file between threads or the second
    // connection cannot be opened; the writer then checkpoints for itself.
    static std::unique_ptr<WalCheckpointer> Start(const std::filesystem::path& path);

    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;
    // Lets a running checkpoint finish, then stops.
    ~WalCheckpointer();

    // Asks for a checkpoint soon; cheap enough to call after every commit.
    void Request();

private:
    explicit WalCheckpointer(sqlite3* db);

    void Run();

    sqlite3* db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tarnwick
