#include "platform/local/WalCheckpointer.h"

#include <sqlite3.h>

#include "platform/local/PatientVfs.h"

namespace tarnwick {

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(const std::filesystem::path& path,
                                                        const char* vfs) {
    if (sqlite3_threadsafe() == 0) return nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, vfs) !=
        SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    // The writer's connection is the one that decides what happens to the log at exit.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(db));
}

WalCheckpointer::WalCheckpointer(sqlite3* db) : db_(db), thread_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // A checkpoint cut short is simply resumed by the next run.
    sqlite3_interrupt(db_);
    wake_.notify_one();
    thread_.join();
    sqlite3_close_v2(db_);
}

void WalCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        wanted_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::Wrote() {
    {
        std::lock_guard lock(mutex_);
        written_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::Checkpoint(int mode) {
    PatientVfs::Call call;
    sqlite3_wal_checkpoint_v2(db_, "main", mode, nullptr, nullptr);
}

void WalCheckpointer::Run() {
    // A connection finds the log only once it has read the file; until then a checkpoint would
    // be a silent no-op.
    {
        PatientVfs::Call call;
        sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return wanted_ || written_ || stopping_; });
        if (stopping_) return;
        if (wanted_) {
            wanted_ = false;
            lock.unlock();
            // A busy or failed checkpoint is simply tried again after the next commit.
            Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
            lock.lock();
            continue;
        }
        written_ = false;
        // Another write within the pause starts the wait again.
        if (wake_.wait_for(lock, kQuiet, [this] { return wanted_ || written_ || stopping_; })) {
            written_ = written_ || wanted_;
            continue;
        }
        lock.unlock();
        // Without a busy handler: a writer that has the log now is simply let be, and its
        // commit brings the next try.
        Checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
        lock.lock();
    }
}

}  // namespace tarnwick
