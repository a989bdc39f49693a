#include "platform/local/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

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

std::string Oversized(const std::string& key, std::size_t bytes) {
    return "settings: \"" + SettingsText(key) + "\" holds " + std::to_string(bytes) +
           " bytes, more than the " + std::to_string(SqliteSettingsStore::kMostValueBytes) +
           " a saved value may have; it is dropped";
}

}  // namespace

SqliteSettingsStore::Opened SqliteSettingsStore::Open(const std::filesystem::path& path, Log& log) {
    PatientVfs::Call call;
    SettingsDatabase::Opened opened = SettingsDatabase::Open(path);
    if (opened.failure) {
        return {nullptr, opened.failure.fileAtFault, opened.failure.inUse, opened.failure.message};
    }
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(opened.db, log));
    store->lock_ = std::move(opened.lock);
    store->vfs_ = std::move(opened.vfs);
    SettingsDatabase::Failure failure = SettingsDatabase::FailureOf(opened.db, store->Prepare());
    if (!failure) failure = store->ProbeWrite();
    if (failure) return {nullptr, false, false, "a trial write failed: " + failure.message};
    store->onDisk_ = true;
    store->DropOversized();
    store->CheckpointElsewhere(path);
    return {std::move(store), false, false, ""};
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::InMemory(Log& log) {
    SettingsDatabase::Opened opened = SettingsDatabase::OpenInMemory();
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(opened.db, log));
    // Without memory for even this, every call fails and says so.
    if (opened.db) store->Prepare();
    return store;
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::CopyOf(const std::filesystem::path& path,
                                                                 Log& log, std::string& error) {
    SettingsDatabase::Opened source = SettingsDatabase::OpenToRead(path);
    if (source.failure) {
        error = source.failure.message;
        return nullptr;
    }
    std::unique_ptr<SqliteSettingsStore> store = InMemory(log);
    const bool copied = store->CopyRowsOf(source.db);
    if (!copied) error = "cannot read it: " + SettingsText(sqlite3_errmsg(source.db));
    sqlite3_close_v2(source.db);
    if (!copied) return nullptr;
    store->KeepNothing();
    return store;
}

SqliteSettingsStore::SqliteSettingsStore(sqlite3* db, Log& log) : db_(db), log_(log) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    PatientVfs::Call call;
    // Its connection goes first, so the writer's close is the last one and leaves the file
    // whole.
    checkpointer_.reset();
    // What a full disk kept back gets one more try: a shorter log may have made room.
    if (!unsaved_.empty()) SaveUnsaved();
    for (sqlite3_stmt* statement : {has_, select_, upsert_, delete_, deleteAll_}) {
        sqlite3_finalize(statement);
    }
    if (onDisk_) {
        // The last connection then copies the log into the file and removes it and its index.
        int off = 0;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &off);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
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
    if (store->checkpointer_) store->checkpointer_->Wrote();
    return SQLITE_OK;
}

void SqliteSettingsStore::CheckpointElsewhere(const std::filesystem::path& path) {
    checkpointer_ = WalCheckpointer::Start(path, vfs_->name());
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

// Rows no game wrote (a hand edit, another tool): read and written back for ever otherwise.
void SqliteSettingsStore::DropOversized() {
    const std::string sql =
        "SELECT key, max(length(CAST(key AS BLOB)), ifnull(length(CAST(value AS BLOB)), 0)) "
        "FROM settings WHERE length(CAST(key AS BLOB)) > " +
        std::to_string(kMostValueBytes) + " OR length(CAST(value AS BLOB)) > " +
        std::to_string(kMostValueBytes);
    sqlite3_stmt* select = nullptr;
    std::vector<std::pair<std::string, sqlite3_int64>> dropped;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &select, nullptr) == SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            const auto* key = static_cast<const char*>(sqlite3_column_blob(select, 0));
            dropped.emplace_back(
                std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(select, 0))),
                sqlite3_column_int64(select, 1));
        }
    }
    sqlite3_finalize(select);
    for (const auto& [key, bytes] : dropped) {
        log_.Warning(Oversized(key, static_cast<std::size_t>(bytes)));
        DeleteKey(key);
    }
}

bool SqliteSettingsStore::CopyRowsOf(sqlite3* source) {
    sqlite3_stmt* select = nullptr;
    int code =
        sqlite3_prepare_v2(source, "SELECT key, kind, value FROM settings", -1, &select, nullptr);
    while (code == SQLITE_OK && (code = sqlite3_step(select)) == SQLITE_ROW) {
        code = SQLITE_OK;
        const auto size = [&](int column) {
            return static_cast<std::size_t>(sqlite3_column_bytes(select, column));
        };
        if (size(0) > kMostValueBytes || size(2) > kMostValueBytes) {
            const auto* key = static_cast<const char*>(sqlite3_column_blob(select, 0));
            log_.Warning(
                Oversized(std::string(key ? key : "", size(0)), std::max(size(0), size(2))));
            continue;
        }
        code = sqlite3_bind_value(upsert_, 1, sqlite3_column_value(select, 0));
        if (code == SQLITE_OK)
            code = sqlite3_bind_value(upsert_, 2, sqlite3_column_value(select, 1));
        if (code == SQLITE_OK)
            code = sqlite3_bind_value(upsert_, 3, sqlite3_column_value(select, 2));
        // A row the game's table refuses (a key that is no text) is no row of the game's.
        Finish(upsert_, code);
        code = SQLITE_OK;
    }
    sqlite3_finalize(select);
    return code == SQLITE_DONE;
}

std::vector<SettingsStore::Entry> SqliteSettingsStore::Keys() const {
    PatientVfs::Call call;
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
    if (unsaved_.empty()) return keys;
    // With what the disk has not taken yet in place of what it has.
    std::map<std::string, SettingsKind, std::less<>> merged;
    for (Entry& entry : keys)
        merged.emplace(std::move(entry.key), entry.kind);
    for (const auto& [key, value] : unsaved_) {
        merged.erase(key);
        if (value.index() != 0) {
            merged.emplace(key, value.index() == 1   ? SettingsKind::Int
                                : value.index() == 2 ? SettingsKind::Float
                                                     : SettingsKind::String);
        }
    }
    keys.clear();
    for (auto& [key, kind] : merged)
        keys.push_back({key, kind});
    return keys;
}

const SqliteSettingsStore::Value* SqliteSettingsStore::Unsaved(std::string_view key) const {
    if (unsaved_.empty()) return nullptr;
    auto found = unsaved_.find(key);
    return found == unsaved_.end() ? nullptr : &found->second;
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
    PatientVfs::Call call;
    if (const Value* unsaved = Unsaved(key)) return unsaved->index() != 0;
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
    PatientVfs::Call call;
    if (const Value* unsaved = Unsaved(key)) {
        const int* held = std::get_if<int>(unsaved);
        return held ? *held : defaultValue;
    }
    int value = defaultValue;
    if (Seek(key, SettingsKind::Int) == SQLITE_INTEGER) {
        sqlite3_int64 stored = sqlite3_column_int64(select_, 0);
        if (stored >= INT_MIN && stored <= INT_MAX) value = static_cast<int>(stored);
    }
    sqlite3_reset(select_);
    return value;
}

float SqliteSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    PatientVfs::Call call;
    if (const Value* unsaved = Unsaved(key)) {
        const float* held = std::get_if<float>(unsaved);
        return held ? *held : defaultValue;
    }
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
    PatientVfs::Call call;
    if (const Value* unsaved = Unsaved(key)) {
        const std::string* held = std::get_if<std::string>(unsaved);
        return held ? *held : std::string(defaultValue);
    }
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
    Save(key, value);
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
    Save(key, value);
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    Save(key, std::string(value));
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    Save(key, std::monostate());
}

void SqliteSettingsStore::DeleteAll() {
    PatientVfs::Call call;
    if (Finish(deleteAll_, SQLITE_OK) != SQLITE_DONE) {
        log_.Error("settings: could not delete every key: " + SettingsText(sqlite3_errmsg(db_)));
        return;
    }
    unsaved_.clear();
}

void SqliteSettingsStore::Save(std::string_view key, Value value) {
    PatientVfs::Call call;
    // Earlier writes the disk refused go first, so the file never holds a later value under an
    // earlier one.
    int code = unsaved_.empty() ? SQLITE_OK : SaveUnsaved();
    if (code == SQLITE_OK) code = Put(key, value);
    if (code != SQLITE_DONE) {
        KeepUnsaved(key, std::move(value), code);
        return;
    }
    if (auto found = unsaved_.find(key); found != unsaved_.end()) unsaved_.erase(found);
    if (unsaved_.empty() && (saving_ == Saving::DiskFull || saving_ == Saving::Failing)) {
        saving_ = Saving::Kept;
    }
}

int SqliteSettingsStore::Put(std::string_view key, const Value& value) {
    switch (value.index()) {
        case 1:
            return PutInt(key, std::get<int>(value));
        case 2:
            return PutFloat(key, std::get<float>(value));
        case 3:
            return PutString(key, std::get<std::string>(value));
        default:
            return Finish(delete_, BindText(delete_, 1, key));
    }
}

// All of them in one transaction, or none; answers SQLITE_OK once they are on disk.
int SqliteSettingsStore::SaveUnsaved() {
    int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = unsaved_.begin(); code == SQLITE_OK && it != unsaved_.end(); ++it) {
        code = Put(it->first, it->second);
        if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        if (sqlite3_get_autocommit(db_) == 0)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return code;
    }
    unsaved_.clear();
    return SQLITE_OK;
}

// The run goes on as the game saved it; the player hears of it once, and so does the log, until
// the disk takes the writes again.
void SqliteSettingsStore::KeepUnsaved(std::string_view key, Value value, int code) {
    unsaved_.insert_or_assign(std::string(key), std::move(value));
    if (saving_ == Saving::NotThisRun) return;
    if (saving_ == Saving::Kept) {
        log_.Error("settings: could not save \"" + SettingsText(key) +
                   "\": " + SettingsText(sqlite3_errmsg(db_)) +
                   "; the game goes on as saved and keeps trying the disk");
    }
    saving_ = (code & 0xff) == SQLITE_FULL ? Saving::DiskFull : Saving::Failing;
    // A log cut to nothing may make the room the next write needs.
    if (checkpointer_) checkpointer_->Wrote();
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
