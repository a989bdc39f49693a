#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/local/SettingsDatabase.h"
#include "platform/services/SettingsKind.h"
#include "platform/services/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tarnwick {

class Log;
class WalCheckpointer;

// The settings store on one SQLite database, table settings(key, kind, value): an int as an
// INTEGER, a string as TEXT, a float as a REAL, except NaN (which SQLite cannot hold as a
// REAL) as the four bytes of its bit pattern, most significant first. Every Set and Delete is
// its own transaction, synced to disk before it returns; the log is copied back into the file
// on a thread of the store's own, never on the caller's. A write that fails is logged as an
// error.
class SqliteSettingsStore : public SettingsStore {
public:
    // What Open made of a file. Without a store, fileAtFault tells a file that is no database
    // or fails its integrity check (to be moved aside) from one that cannot be used now or is
    // not the game's (to be kept): a full disk, an I/O error, a permission, a lock, another
    // program's tables.
    struct Opened {
        std::unique_ptr<SqliteSettingsStore> store;
        bool fileAtFault = false;
        std::string error;
    };

    // Opens the file, creating it when missing, checks it and proves with a write that is
    // rolled back that writes will work. Creates no folders.
    static Opened Open(const std::filesystem::path& path, Log& log);
    // A store that keeps nothing past the run, on the same code as the file.
    static std::unique_ptr<SqliteSettingsStore> InMemory(Log& log);

    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;
    ~SqliteSettingsStore() override;

    std::vector<Entry> Keys() const override;
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

private:
    SqliteSettingsStore(sqlite3* db, Log& log);

    static int AfterCommit(void* self, sqlite3* db, const char* name, int frames);

    int Prepare();
    SettingsDatabase::Failure ProbeWrite();
    void CheckpointElsewhere(const std::filesystem::path& path);
    int Seek(std::string_view key, SettingsKind kind) const;
    int PutInt(std::string_view key, int value);
    int PutFloat(std::string_view key, float value);
    int PutString(std::string_view key, std::string_view value);
    int BindWrite(std::string_view key, SettingsKind kind);
    int Finish(sqlite3_stmt* statement, int code);
    void Complain(std::string_view action, std::string_view key) const;

    sqlite3* db_;
    Log& log_;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    int requestedAtFrames_ = 0;  // the log's length when a checkpoint was last asked for
};

}  // namespace tarnwick
