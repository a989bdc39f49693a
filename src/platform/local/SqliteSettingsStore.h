#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/SettingsKind.h"
#include "platform/services/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tarnwick {

class Log;

// The settings store on one SQLite file, table settings(key, kind, value), each value held
// as the SQLite type of its kind (INTEGER, REAL, TEXT). Every Set and Delete is its own
// transaction, synced to disk before it returns. A write that fails is logged as an error.
class SqliteSettingsStore : public SettingsStore {
public:
    // What Open made of a file. Without a store, fileAtFault tells a file that is not a
    // usable settings database (unreadable, corrupt, someone else's schema) from one that
    // merely cannot be used now (locked by another process, read-only, disk full, no memory).
    struct Opened {
        std::unique_ptr<SqliteSettingsStore> store;
        bool fileAtFault = false;
        std::string error;
    };

    // Opens the file, creating it when missing, and checks its integrity. Creates no folders.
    static Opened Open(const std::filesystem::path& path, Log& log);

    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;
    ~SqliteSettingsStore() override;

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
    SqliteSettingsStore(sqlite3* db, Log& log) : db_(db), log_(log) {}

    int Prepare();
    bool Seek(std::string_view key, SettingsKind kind, int sqliteType) const;
    int BindWrite(std::string_view key, SettingsKind kind);
    bool Finish(sqlite3_stmt* statement, int code);
    void Complain(std::string_view action, std::string_view key) const;

    sqlite3* db_;
    Log& log_;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace tarnwick
