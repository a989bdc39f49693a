#include "platform/local/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/services/Log.h"

namespace tarnwick {

namespace {

// Another copy of the game may hold the file for a moment; wait a little before giving up.
constexpr int kBusyTimeoutMilliseconds = 1000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";
constexpr const char* kHas = "SELECT 1 FROM settings WHERE key = ?1";
constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1 AND kind = ?2";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";

// A log entry is one line, whatever a key or SQLite's report holds.
std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    }
    return line;
}

struct Failure {
    int code = SQLITE_OK;
    std::string message;
};

Failure FailureOf(sqlite3* db, int code) {
    if (code == SQLITE_OK) return {};
    return {code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

Failure Exec(sqlite3* db, const char* sql) {
    return FailureOf(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

Failure QuickCheck(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    Failure failure;
    if (code == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string result = text ? text : "";
        if (result != "ok")
            failure = {SQLITE_CORRUPT, "integrity check failed: " + OneLine(result)};
    } else {
        failure = FailureOf(db, code);
    }
    sqlite3_finalize(statement);
    return failure;
}

// Looks at an existing file without writing to it or its log, so that a broken file is
// moved aside exactly as it was found.
Failure Probe(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {};
    sqlite3* db = nullptr;
    Failure failure =
        FailureOf(db, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
    if (failure.code == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
        failure = QuickCheck(db);
    }
    sqlite3_close_v2(db);
    return failure;
}

Failure Configure(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
    Failure failure = Exec(db, kCreateTable);
    if (failure.code == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1) {
        failure = {SQLITE_READONLY, "the file is read-only"};
    }
    return failure;
}

// Only once the file is known to be ours does it change mode. WAL with a full sync: each
// commit is one append to the log and one fsync.
Failure Journal(sqlite3* db) {
    Failure failure = Exec(db, "PRAGMA journal_mode=WAL");
    if (failure.code == SQLITE_OK) failure = Exec(db, "PRAGMA synchronous=FULL");
    return failure;
}

// Failures that say nothing about the file itself: it may well be fine on the next run.
bool FileAtFault(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT:
            return false;
        default:
            return true;
    }
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, not an empty text.
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

bool FitsFloat(double value) {
    return std::isinf(value) || std::fabs(value) <= FLT_MAX;
}

}  // namespace

SqliteSettingsStore::Opened SqliteSettingsStore::Open(const std::filesystem::path& path, Log& log) {
    Failure failure = Probe(path);
    if (failure.code != SQLITE_OK) return {nullptr, FileAtFault(failure.code), failure.message};

    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    failure = FailureOf(db, sqlite3_open_v2(path.c_str(), &db, flags, nullptr));
    // The store owns the handle from here on, open or not, and closes it.
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(db, log));
    if (failure.code == SQLITE_OK) failure = Configure(db);
    if (failure.code == SQLITE_OK) failure = FailureOf(db, store->Prepare());
    if (failure.code == SQLITE_OK) failure = Journal(db);
    if (failure.code != SQLITE_OK) return {nullptr, FileAtFault(failure.code), failure.message};
    return {std::move(store), false, ""};
}

SqliteSettingsStore::~SqliteSettingsStore() {
    for (sqlite3_stmt* statement : {has_, select_, upsert_, delete_, deleteAll_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db_);
}

int SqliteSettingsStore::Prepare() {
    struct Wanted {
        const char* sql;
        sqlite3_stmt** statement;
    };
    for (Wanted wanted : {Wanted{kHas, &has_}, Wanted{kSelect, &select_}, Wanted{kUpsert, &upsert_},
                          Wanted{kDelete, &delete_}, Wanted{kDeleteAll, &deleteAll_}}) {
        int code = sqlite3_prepare_v3(db_, wanted.sql, -1, SQLITE_PREPARE_PERSISTENT,
                                      wanted.statement, nullptr);
        if (code != SQLITE_OK) return code;
    }
    return SQLITE_OK;
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
    int code = BindText(has_, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(has_);
    if (code != SQLITE_ROW && code != SQLITE_DONE) Complain("look up", key);
    sqlite3_reset(has_);
    return code == SQLITE_ROW;
}

bool SqliteSettingsStore::Seek(std::string_view key, SettingsKind kind, int sqliteType) const {
    int code = BindText(select_, 1, key);
    if (code == SQLITE_OK) code = BindText(select_, 2, SettingsKindName(kind));
    if (code == SQLITE_OK) code = sqlite3_step(select_);
    if (code == SQLITE_ROW) return sqlite3_column_type(select_, 0) == sqliteType;
    if (code != SQLITE_DONE) Complain("read", key);
    return false;
}

int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) const {
    int value = defaultValue;
    if (Seek(key, SettingsKind::Int, SQLITE_INTEGER)) {
        sqlite3_int64 stored = sqlite3_column_int64(select_, 0);
        if (stored >= INT_MIN && stored <= INT_MAX) value = static_cast<int>(stored);
    }
    sqlite3_reset(select_);
    return value;
}

float SqliteSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    float value = defaultValue;
    if (Seek(key, SettingsKind::Float, SQLITE_FLOAT)) {
        double stored = sqlite3_column_double(select_, 0);
        if (FitsFloat(stored)) value = static_cast<float>(stored);
    }
    sqlite3_reset(select_);
    return value;
}

std::string SqliteSettingsStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
    std::string value(defaultValue);
    if (Seek(key, SettingsKind::String, SQLITE_TEXT)) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        int size = sqlite3_column_bytes(select_, 0);
        value = text ? std::string(text, static_cast<size_t>(size)) : std::string();
    }
    sqlite3_reset(select_);
    return value;
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
    int code = BindWrite(key, SettingsKind::Int);
    if (code == SQLITE_OK) code = sqlite3_bind_int64(upsert_, 3, value);
    if (!Finish(upsert_, code)) Complain("save", key);
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
    int code = BindWrite(key, SettingsKind::Float);
    if (code == SQLITE_OK) code = sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
    if (!Finish(upsert_, code)) Complain("save", key);
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    int code = BindWrite(key, SettingsKind::String);
    if (code == SQLITE_OK) code = BindText(upsert_, 3, value);
    if (!Finish(upsert_, code)) Complain("save", key);
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    if (!Finish(delete_, BindText(delete_, 1, key))) Complain("delete", key);
}

void SqliteSettingsStore::DeleteAll() {
    if (!Finish(deleteAll_, SQLITE_OK)) {
        log_.Error(std::string("settings: could not delete every key: ") + sqlite3_errmsg(db_));
    }
}

int SqliteSettingsStore::BindWrite(std::string_view key, SettingsKind kind) {
    int code = BindText(upsert_, 1, key);
    if (code == SQLITE_OK) code = BindText(upsert_, 2, SettingsKindName(kind));
    return code;
}

bool SqliteSettingsStore::Finish(sqlite3_stmt* statement, int code) {
    // A failed bind must not run the statement with the previous call's values.
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

void SqliteSettingsStore::Complain(std::string_view action, std::string_view key) const {
    log_.Error("settings: could not " + std::string(action) + " \"" + OneLine(key) +
               "\": " + sqlite3_errmsg(db_));
}

}  // namespace tarnwick
