#include "platform/local/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/local/SettingsDatabase.h"
#include "platform/local/SettingsText.h"
#include "platform/local/WalCheckpointer.h"
#include "platform/services/Log.h"

namespace tarnwick {

namespace {

constexpr const char* kHas = "SELECT 1 FROM settings WHERE key = ?1";
constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1 AND kind = ?2";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";

// Log frames (about one page each) after which the store's own thread copies the log back
// into the file. Small, so that the log is soon started over and its file stops growing: a
// commit that only overwrites the log syncs faster than one that makes it longer.
constexpr int kBackgroundCheckpointFrames = 64;
// A writer that runs far ahead of that thread checkpoints for itself, as SQLite does by
// default, so that the log cannot grow without bound.
constexpr int kOwnCheckpointFrames = 1000;

constexpr const char* kProbeKey = "settings store write probe";

constexpr size_t kFloatBytes = sizeof(uint32_t);

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, not an empty text.
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

bool FitsFloat(double value) {
    return std::isinf(value) || std::fabs(value) <= FLT_MAX;
}

// SQLite turns a NaN REAL into NULL, so NaN keeps its exact bits as a blob instead.
int BindNan(sqlite3_stmt* statement, int index, float value) {
    uint32_t bits = std::bit_cast<uint32_t>(value);
    unsigned char bytes[kFloatBytes];
    for (size_t i = 0; i < kFloatBytes; ++i)
        bytes[i] = static_cast<unsigned char>(bits >> (8 * (kFloatBytes - 1 - i)));
    return sqlite3_bind_blob(statement, index, bytes, kFloatBytes, SQLITE_TRANSIENT);
}

float FloatFromBlob(sqlite3_stmt* statement, int column) {
    auto bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
    uint32_t bits = 0;
    for (size_t i = 0; i < kFloatBytes; ++i)
        bits = (bits << 8) | bytes[i];
    return std::bit_cast<float>(bits);
}

}  // namespace

SqliteSettingsStore::Opened SqliteSettingsStore::Open(const std::filesystem::path& path, Log& log) {
    SettingsDatabase::Opened opened = SettingsDatabase::Open(path);
    if (opened.failure) return {nullptr, opened.failure.fileAtFault, opened.failure.message};
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(opened.db, log));
    SettingsDatabase::Failure failure = SettingsDatabase::FailureOf(opened.db, store->Prepare());
    if (!failure) failure = store->ProbeWrite();
    if (failure) return {nullptr, false, "a trial write failed: " + failure.message};
    store->CheckpointElsewhere(path);
    return {std::move(store), false, ""};
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::InMemory(Log& log) {
    SettingsDatabase::Opened opened = SettingsDatabase::OpenInMemory();
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(opened.db, log));
    // Without memory for even this, every call fails and says so.
    if (opened.db) store->Prepare();
    return store;
}

SqliteSettingsStore::SqliteSettingsStore(sqlite3* db, Log& log) : db_(db), log_(log) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    // Its connection goes first, so the writer's close is the last one and leaves the file
    // whole.
    checkpointer_.reset();
    for (sqlite3_stmt* statement : {has_, select_, upsert_, delete_, deleteAll_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db_);
}

int SqliteSettingsStore::AfterCommit(void* self, sqlite3* db, const char*, int frames) {
    auto* store = static_cast<SqliteSettingsStore*>(self);
    // Fewer frames than at the last request: the log has started over.
    if (frames < store->requestedAtFrames_) store->requestedAtFrames_ = 0;
    if (frames >= kOwnCheckpointFrames) {
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (frames >= store->requestedAtFrames_ + kBackgroundCheckpointFrames) {
        // Once per stretch of log: while writes come back to back, checkpoints that cannot
        // catch up would only compete with the writer's syncs.
        store->requestedAtFrames_ = frames;
        store->checkpointer_->Request();
    }
    return SQLITE_OK;
}

void SqliteSettingsStore::CheckpointElsewhere(const std::filesystem::path& path) {
    checkpointer_ = WalCheckpointer::Start(path);
    // Without it, SQLite's own checkpoints after a commit stay in place.
    if (checkpointer_) sqlite3_wal_hook(db_, &SqliteSettingsStore::AfterCommit, this);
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

// Every kind is written as the game writes it and the pages are pushed out to the log, so a
// constraint, a read-only file, a lock or a full disk shows now rather than at the first Set.
SettingsDatabase::Failure SqliteSettingsStore::ProbeWrite() {
    int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) code = PutInt(kProbeKey, 1);
    if (code == SQLITE_DONE) code = PutFloat(kProbeKey, 1.0f);
    if (code == SQLITE_DONE) code = PutString(kProbeKey, "1");
    if (code == SQLITE_DONE) code = sqlite3_db_cacheflush(db_);
    SettingsDatabase::Failure failure = SettingsDatabase::FailureOf(db_, code);
    if (sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return failure;
}

std::vector<SettingsStore::Entry> SqliteSettingsStore::Keys() const {
    std::vector<Entry> keys;
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(db_, "SELECT key, kind FROM settings ORDER BY key", -1, &select,
                                  nullptr);
    while (code == SQLITE_OK && (code = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        if (key == nullptr || kind == nullptr) continue;
        const std::string name(key, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        // A row of a kind the game never writes is nothing it can read either.
        for (SettingsKind known : {SettingsKind::Int, SettingsKind::Float, SettingsKind::String}) {
            if (SettingsKindName(known) == kind) keys.push_back({name, known});
        }
        code = SQLITE_OK;
    }
    if (code != SQLITE_DONE)
        log_.Error("settings: could not list the keys: " + SettingsText(sqlite3_errmsg(db_)));
    sqlite3_finalize(select);
    return keys;
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
    int code = BindText(has_, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(has_);
    if (code != SQLITE_ROW && code != SQLITE_DONE) Complain("look up", key);
    sqlite3_reset(has_);
    return code == SQLITE_ROW;
}

// Answers the SQLite type of the key's value when it is stored with that kind, else 0.
int SqliteSettingsStore::Seek(std::string_view key, SettingsKind kind) const {
    int code = BindText(select_, 1, key);
    if (code == SQLITE_OK) code = BindText(select_, 2, SettingsKindName(kind));
    if (code == SQLITE_OK) code = sqlite3_step(select_);
    if (code == SQLITE_ROW) return sqlite3_column_type(select_, 0);
    if (code != SQLITE_DONE) Complain("read", key);
    return 0;
}

int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) const {
    int value = defaultValue;
    if (Seek(key, SettingsKind::Int) == SQLITE_INTEGER) {
        sqlite3_int64 stored = sqlite3_column_int64(select_, 0);
        if (stored >= INT_MIN && stored <= INT_MAX) value = static_cast<int>(stored);
    }
    sqlite3_reset(select_);
    return value;
}

float SqliteSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    float value = defaultValue;
    int type = Seek(key, SettingsKind::Float);
    if (type == SQLITE_FLOAT) {
        double stored = sqlite3_column_double(select_, 0);
        if (FitsFloat(stored)) value = static_cast<float>(stored);
    } else if (type == SQLITE_BLOB &&
               sqlite3_column_bytes(select_, 0) == static_cast<int>(kFloatBytes)) {
        value = FloatFromBlob(select_, 0);
    }
    sqlite3_reset(select_);
    return value;
}

std::string SqliteSettingsStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
    std::string value(defaultValue);
    if (Seek(key, SettingsKind::String) == SQLITE_TEXT) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        int size = sqlite3_column_bytes(select_, 0);
        value = text ? std::string(text, static_cast<size_t>(size)) : std::string();
    }
    sqlite3_reset(select_);
    return value;
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
    if (PutInt(key, value) != SQLITE_DONE) Complain("save", key);
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
    if (PutFloat(key, value) != SQLITE_DONE) Complain("save", key);
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    if (PutString(key, value) != SQLITE_DONE) Complain("save", key);
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    if (Finish(delete_, BindText(delete_, 1, key)) != SQLITE_DONE) Complain("delete", key);
}

void SqliteSettingsStore::DeleteAll() {
    if (Finish(deleteAll_, SQLITE_OK) != SQLITE_DONE) {
        log_.Error("settings: could not delete every key: " + SettingsText(sqlite3_errmsg(db_)));
    }
}

int SqliteSettingsStore::PutInt(std::string_view key, int value) {
    int code = BindWrite(key, SettingsKind::Int);
    if (code == SQLITE_OK) code = sqlite3_bind_int64(upsert_, 3, value);
    return Finish(upsert_, code);
}

int SqliteSettingsStore::PutFloat(std::string_view key, float value) {
    int code = BindWrite(key, SettingsKind::Float);
    if (code == SQLITE_OK) {
        code = std::isnan(value) ? BindNan(upsert_, 3, value)
                                 : sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
    }
    return Finish(upsert_, code);
}

int SqliteSettingsStore::PutString(std::string_view key, std::string_view value) {
    int code = BindWrite(key, SettingsKind::String);
    if (code == SQLITE_OK) code = BindText(upsert_, 3, value);
    return Finish(upsert_, code);
}

int SqliteSettingsStore::BindWrite(std::string_view key, SettingsKind kind) {
    int code = BindText(upsert_, 1, key);
    if (code == SQLITE_OK) code = BindText(upsert_, 2, SettingsKindName(kind));
    return code;
}

// Answers SQLITE_DONE when the statement ran to its end.
int SqliteSettingsStore::Finish(sqlite3_stmt* statement, int code) {
    // A failed bind must not run the statement with the previous call's values.
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (statement == nullptr) return code;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code;
}

void SqliteSettingsStore::Complain(std::string_view action, std::string_view key) const {
    log_.Error("settings: could not " + std::string(action) + " \"" + SettingsText(key) +
               "\": " + SettingsText(sqlite3_errmsg(db_)));
}

}  // namespace tarnwick
