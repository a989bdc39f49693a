#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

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
// on a thread of the store's own, never on the caller's, and cut to nothing once the writes
// pause and when the store closes, so a clean exit leaves the file alone. A write that fails
// (a full disk) is kept in memory and answered by the reads, so the run goes on as the game
// saved it; the store says so once in the log and through saving(), and tries the disk again
// with the next write and when it closes.
class SqliteSettingsStore : public SettingsStore {
public:
    // A saved value (or key) larger than this is no value the game wrote: it is dropped with one
    // line when the file opens.
    static constexpr std::size_t kMostValueBytes = 64 * 1024;

    // What Open made of a file. Without a store, fileAtFault tells a file that is no database
    // or fails its integrity check (to be moved aside) from one that cannot be used now or is
    // not the game's (to be kept): a full disk, an I/O error, a permission, a lock, another
    // program's tables.
    struct Opened {
        std::unique_ptr<SqliteSettingsStore> store;
        bool fileAtFault = false;
        bool inUse = false;  // another copy of the game has the file open
        std::string error;
    };

    // Opens the file, creating it when missing, checks it and proves with a write that is
    // rolled back that writes will work. Creates no folders.
    static Opened Open(const std::filesystem::path& path, Log& log);
    // A store that keeps nothing past the run, on the same code as the file.
    static std::unique_ptr<SqliteSettingsStore> InMemory(Log& log);
    // A store in memory that starts with what the file holds, for a run that can read the file
    // but not write it: the saved game shows, nothing of the run is kept (saving() says so).
    // Null, with `error` set, when the file cannot be read either.
    static std::unique_ptr<SqliteSettingsStore> CopyOf(const std::filesystem::path& path, Log& log,
                                                       std::string& error);

    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;
    ~SqliteSettingsStore() override;

    Saving saving() const override { return saving_; }
    // For a store standing in for a file that cannot be kept: saving() says so.
    void KeepNothing() { saving_ = Saving::NotThisRun; }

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
    // What a write sets: nothing (the key deleted), an int, a float or a string.
    using Value = std::variant<std::monostate, int, float, std::string>;

    SqliteSettingsStore(sqlite3* db, Log& log);

    static int AfterCommit(void* self, sqlite3* db, const char* name, int frames);

    int Prepare();
    SettingsDatabase::Failure ProbeWrite();
    void CheckpointElsewhere(const std::filesystem::path& path);
    void DropOversized();
    bool CopyRowsOf(sqlite3* source);
    int Seek(std::string_view key, SettingsKind kind) const;
    // The value the disk has not taken yet for the key, if any.
    const Value* Unsaved(std::string_view key) const;
    void Save(std::string_view key, Value value);
    int Put(std::string_view key, const Value& value);
    int SaveUnsaved();
    void KeepUnsaved(std::string_view key, Value value, int code);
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
    int requestedAtFrames_ = 0;        // the log's length when a checkpoint was last asked for
    FileOpener::File lock_;            // no other copy of the game opens the file while it is held
    std::unique_ptr<PatientVfs> vfs_;  // the connections' file system; closed before it goes
    bool onDisk_ = false;
    Saving saving_ = Saving::Kept;
    std::map<std::string, Value, std::less<>> unsaved_;
};

}  // namespace tarnwick
