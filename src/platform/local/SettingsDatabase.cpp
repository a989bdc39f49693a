#include "platform/local/SettingsDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include <cstring>
#include <system_error>

#include "platform/local/SettingsText.h"

namespace tarnwick {

namespace fs = std::filesystem;
using Failure = SettingsDatabase::Failure;

namespace {

// Another copy of the game may hold the file for a moment; wait a little before giving up.
constexpr int kBusyTimeoutMilliseconds = 1000;

// Where a new file is built before it is renamed into place.
constexpr std::string_view kBuildingSuffix = ".new";

// A failure that no SQLite call reported: the file is kept.
Failure Refusal(std::string message) {
    return {SQLITE_CANTOPEN, std::move(message), false};
}

Failure SystemFailure(const std::string& what, const std::error_code& error) {
    return Refusal(what + ": " + error.message());
}

std::string_view TypeName(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        case fs::file_type::symlink:
            return "a symbolic link";
        default:
            return "something else";
    }
}

// Opening anything but a regular file could block (a FIFO) or do harm (a device), and SQLite
// opens the companions too, so all of them are looked at without opening them. A link is not
// followed: the game writes to no file that somebody pointed its name at.
Failure CheckRegular(const fs::path& path, std::string_view name) {
    std::error_code error;
    fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::regular) {
        return {};
    }
    if (error) return SystemFailure("cannot look at " + std::string(name), error);
    return Refusal(std::string(name) + " is " + std::string(TypeName(status.type())) +
                   ", not a regular file");
}

Failure CheckAllRegular(const fs::path& path) {
    Failure failure = CheckRegular(path, "it");
    for (std::string_view suffix : SettingsDatabase::kCompanions) {
        if (failure) break;
        fs::path companion = SettingsDatabase::Beside(path, suffix);
        failure = CheckRegular(companion, SettingsText(companion.native()));
    }
    return failure;
}

std::string Text(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? text : "";
}

bool MissingOrEmpty(const fs::path& path) {
    std::error_code error;
    auto size = fs::file_size(path, error);
    return error ? !fs::exists(path, error) : size == 0;
}

Failure Exec(sqlite3* db, const char* sql) {
    return SettingsDatabase::FailureOf(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

// Runs the query and hands each row to `row`, until the rows end or `row` answers a failure.
template <class Row>
Failure EachRow(sqlite3* db, const char* sql, Row row) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    Failure failure;
    while (!failure && code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        code = SQLITE_OK;
        failure = row(statement);
    }
    if (!failure && code != SQLITE_DONE && code != SQLITE_OK) {
        failure = SettingsDatabase::FailureOf(db, code);
    }
    sqlite3_finalize(statement);
    return failure;
}

// The first column of the first row of a query, as text.
Failure Answer(sqlite3* db, const char* sql, std::string& answer) {
    bool first = true;
    return EachRow(db, sql, [&](sqlite3_stmt* statement) {
        if (first) answer = Text(statement, 0);
        first = false;
        return Failure{};
    });
}

Failure UseWal(sqlite3* db) {
    std::string mode;
    Failure failure = Answer(db, "PRAGMA journal_mode=WAL", mode);
    if (!failure && mode != "wal") {
        failure = Refusal("cannot switch it to write-ahead logging (it stays in " +
                          SettingsText(mode) + " mode)");
    }
    // Each commit is one write to the log and one sync before the write returns.
    if (!failure) failure = Exec(db, "PRAGMA synchronous=FULL");
    return failure;
}

Failure Configure(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
    if (sqlite3_db_readonly(db, "main") == 1) {
        return {SQLITE_READONLY, "it is read-only (no permission to write to it)", false};
    }
    return {};
}

void SyncFolder(const fs::path& folder) {
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

Failure Remove(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error) return SystemFailure("cannot remove " + SettingsText(path.native()), error);
    return {};
}

Failure RemoveCompanions(const fs::path& path) {
    Failure failure;
    for (std::string_view suffix : SettingsDatabase::kCompanions) {
        if (!failure) failure = Remove(SettingsDatabase::Beside(path, suffix));
    }
    return failure;
}

Failure RemoveWithCompanions(const fs::path& path) {
    Failure failure = Remove(path);
    return failure ? failure : RemoveCompanions(path);
}

// Taken on the file the game will use, for the whole run; the kernel lets go when the process
// ends, however it ends.
Failure TakeLock(const FileOpener::File& file) {
    if (flock(file.fd(), LOCK_EX | LOCK_NB) == 0) return {};
    if (errno == EWOULDBLOCK) {
        return {SQLITE_BUSY,
                "another copy of the game has it open; only one may run on it at a time", false,
                true};
    }
    return Refusal(std::string("cannot lock it: ") + std::strerror(errno));
}

Failure LockExisting(const fs::path& path, FileOpener::File& lock) {
    std::string reason;
    lock = FileOpener::ForReading(path, reason);
    if (!lock) return Refusal("cannot open it: " + reason);
    return TakeLock(lock);
}

Failure Build(const fs::path& building) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    Failure failure =
        SettingsDatabase::FailureOf(db, sqlite3_open_v2(building.c_str(), &db, flags, nullptr));
    if (!failure) failure = Configure(db);
    if (!failure) failure = UseWal(db);
    if (!failure) failure = Exec(db, SettingsDatabase::kCreateTable);
    // Closing copies the log into the file and syncs it; the file then stands alone.
    sqlite3_close_v2(db);
    if (!failure && !MissingOrEmpty(SettingsDatabase::Beside(building, "-wal"))) {
        failure = Refusal("cannot finish " + SettingsText(building.native()));
    }
    return failure;
}

// The new file appears at the path complete or not at all, locked from its first byte.
Failure CreateFresh(const fs::path& path, FileOpener::File& lock) {
    const fs::path building = SettingsDatabase::Beside(path, kBuildingSuffix);
    Failure failure = RemoveWithCompanions(building);
    std::string reason;
    if (!failure) lock = FileOpener::ForNewFile(building, reason);
    if (!failure && !lock)
        failure = Refusal("cannot make " + SettingsText(building.native()) + ": " + reason);
    if (!failure) failure = TakeLock(lock);
    if (!failure) failure = Build(building);
    // Companions beside a missing or empty file belong to no database (SQLite itself drops such
    // a journal); left there, they would be read into the new one.
    if (!failure) failure = RemoveCompanions(path);
    std::error_code error;
    if (!failure) fs::rename(building, path, error);
    if (error) failure = SystemFailure("cannot put the new file in place", error);
    if (failure) {
        RemoveWithCompanions(building);
        return failure;
    }
    SyncFolder(path.parent_path());
    return {};
}

// Closing never copies the log back into the file nor drops it: a broken file is moved aside
// with its log as it was found, another program's log is left to it, and the game's own log
// keeps its size for the next run, whose checkpointer copies it back.
void HandsOff(sqlite3* db) {
    int on = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &on);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

Failure QuickCheckOnce(sqlite3* db) {
    std::string result;
    Failure failure = Answer(db, "PRAGMA quick_check(1)", result);
    if (!failure && result != "ok") {
        failure = {SQLITE_CORRUPT, "integrity check failed: " + SettingsText(result), true};
    }
    return failure;
}

Failure OpenReadWrite(const fs::path& path, const PatientVfs& vfs, sqlite3*& db) {
    // Without SQLITE_OPEN_CREATE: a file that vanished since is not silently made anew in the
    // old journal mode.
    Failure failure = SettingsDatabase::FailureOf(
        db, sqlite3_open_v2(path.c_str(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                            vfs.name()));
    if (!failure) HandsOff(db);
    if (!failure) failure = Configure(db);
    return failure;
}

// The first read rolls back a journal that a killed writer left behind. A read error inside
// the check comes back as one of its rows, as corruption would: the file is looked at once more,
// on a fresh connection, and only a file that fails twice is taken to be broken.
Failure QuickCheck(const fs::path& path, const PatientVfs& vfs, sqlite3*& db) {
    Failure failure = QuickCheckOnce(db);
    if (!failure.fileAtFault) return failure;
    sqlite3_close_v2(db);
    db = nullptr;
    Failure reopened = OpenReadWrite(path, vfs, db);
    return reopened ? reopened : QuickCheckOnce(db);
}

Failure NotTheGames(const std::string& what) {
    return {SQLITE_ERROR, what + ", so it is not the game's settings file", false};
}

// Whether the file holds the game's table and nothing else of its own; SQLite's internal
// tables and indexes (named sqlite_...) do not count.
Failure CheckObjects(sqlite3* db, bool& hasTable) {
    hasTable = false;
    return EachRow(
        db,
        "SELECT type, name FROM sqlite_schema "
        "WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
        [&](sqlite3_stmt* statement) {
            std::string type = Text(statement, 0);
            std::string name = Text(statement, 1);
            if (type == "table" && name == "settings") {
                hasTable = true;
                return Failure{};
            }
            return NotTheGames("it holds the " + type + " \"" + SettingsText(name) + "\"");
        });
}

struct Column {
    std::string name;
    std::string type;
    bool notNull = false;
    bool hasDefault = false;
    int keyPosition = 0;
};

// What is wrong with one column of the settings table for the game's writes, or "".
std::string ColumnProblem(const Column& column) {
    const bool onlyKey = column.keyPosition == 1;
    if (column.name == "key") {
        return column.type == "TEXT" && onlyKey ? "" : "must be the TEXT primary key";
    }
    if (column.keyPosition != 0) return "must not be part of the primary key";
    if (column.name == "kind") return column.type == "TEXT" ? "" : "must be TEXT";
    if (column.name == "value") {
        return column.type.empty() || column.type == "BLOB" ? "" : "must have no type";
    }
    if (column.notNull && !column.hasDefault) return "is NOT NULL without a default";
    return "";
}

Failure CheckColumns(sqlite3* db) {
    int found = 0;
    Failure failure = EachRow(
        db,
        "SELECT lower(name), upper(type), \"notnull\", dflt_value IS NOT NULL, pk "
        "FROM pragma_table_info('settings')",
        [&](sqlite3_stmt* statement) {
            Column column{Text(statement, 0), Text(statement, 1),
                          sqlite3_column_int(statement, 2) != 0,
                          sqlite3_column_int(statement, 3) != 0, sqlite3_column_int(statement, 4)};
            if (column.name == "key" || column.name == "kind" || column.name == "value") ++found;
            std::string problem = ColumnProblem(column);
            if (problem.empty()) return Failure{};
            return NotTheGames("its settings column \"" + SettingsText(column.name) + "\" " +
                               problem);
        });
    if (!failure && found != 3) {
        failure = NotTheGames("its settings table lacks a key, kind or value column");
    }
    return failure;
}

Failure CheckSchema(sqlite3* db, bool& hasTable) {
    Failure failure = CheckObjects(db, hasTable);
    if (!failure && hasTable) failure = CheckColumns(db);
    return failure;
}

// A file with no tables at all is a fresh one that a kill cut short; it gets the table.
Failure CheckContents(sqlite3* db) {
    bool hasTable = false;
    Failure failure = CheckSchema(db, hasTable);
    if (!failure) failure = UseWal(db);
    if (!failure && !hasTable) failure = Exec(db, SettingsDatabase::kCreateTable);
    return failure;
}

// "file:" and the path, every byte but the plain ones written %XX, as SQLite reads a URI.
std::string ImmutableUri(const fs::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path.native()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        }
    }
    return uri + "?immutable=1";
}

SettingsDatabase::Opened Finish(sqlite3* db, Failure failure) {
    if (!failure) return {db, {}, {}, {}};
    sqlite3_close_v2(db);
    return {nullptr, std::move(failure), {}, {}};
}

}  // namespace

SettingsDatabase::Opened SettingsDatabase::Open(const fs::path& path) {
    Opened opened;
    Failure failure = CheckAllRegular(path);
    if (!failure) {
        failure =
            MissingOrEmpty(path) ? CreateFresh(path, opened.lock) : LockExisting(path, opened.lock);
    }
    if (failure) return {nullptr, std::move(failure), {}, {}};

    auto vfs = std::make_unique<PatientVfs>();
    sqlite3* db = nullptr;
    failure = OpenReadWrite(path, *vfs, db);
    if (!failure) failure = QuickCheck(path, *vfs, db);
    if (!failure) failure = CheckContents(db);
    Opened finished = Finish(db, std::move(failure));
    if (finished.db) {
        finished.lock = std::move(opened.lock);
        finished.vfs = std::move(vfs);
    }
    return finished;
}

SettingsDatabase::Opened SettingsDatabase::OpenToRead(const fs::path& path) {
    // Through a link too, to where it leads, but only to a regular file with regular companions:
    // SQLite would wait on a FIFO.
    std::error_code error;
    const fs::path file = fs::canonical(path, error);
    if (error) return {nullptr, SystemFailure("cannot read it", error), {}, {}};
    Failure failure = CheckAllRegular(file);
    if (failure) return {nullptr, std::move(failure), {}, {}};
    // With no log or journal beside it, everything is in the file, and reading it as immutable
    // leaves nothing behind; a log or journal that is there is read as SQLite reads it.
    const bool logged =
        !MissingOrEmpty(Beside(file, "-wal")) || !MissingOrEmpty(Beside(file, "-journal"));
    const std::string name = logged ? file.native() : ImmutableUri(file);
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (logged ? 0 : SQLITE_OPEN_URI);
    sqlite3* db = nullptr;
    failure = FailureOf(db, sqlite3_open_v2(name.c_str(), &db, flags, nullptr));
    if (!failure) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
        failure = CheckColumns(db);
    }
    return Finish(db, std::move(failure));
}

SettingsDatabase::Opened SettingsDatabase::OpenInMemory() {
    sqlite3* db = nullptr;
    Failure failure = FailureOf(
        db, sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr));
    if (!failure) failure = Configure(db);
    if (!failure) failure = Exec(db, kCreateTable);
    return Finish(db, std::move(failure));
}

fs::path SettingsDatabase::Beside(const fs::path& path, std::string_view suffix) {
    return fs::path(path.native() + std::string(suffix));
}

Failure SettingsDatabase::FailureOf(sqlite3* db, int code) {
    if (code == SQLITE_OK) return {};
    // Some calls (a cache flush) answer a code without leaving a message on the connection.
    const bool reported = db && sqlite3_extended_errcode(db) == code;
    std::string message = reported ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    switch (code & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            if (int system = reported ? sqlite3_system_errno(db) : 0; system != 0) {
                message += " (" + std::generic_category().message(system) + ")";
            }
            break;
        default:
            break;
    }
    const int primary = code & 0xff;
    return {code, SettingsText(message), primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT};
}

}  // namespace tarnwick
