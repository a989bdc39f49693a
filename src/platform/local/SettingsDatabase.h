#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/FileOpener.h"
#include "platform/local/PatientVfs.h"

struct sqlite3;

namespace tarnwick {

// Opens a settings database so that it is safe to use, or says in one line why it is not.
//
// Nothing but a regular file is opened, at the path or beside it, so no FIFO or device can
// block the game. A missing or empty file is built complete beside the path and renamed into
// place, in write-ahead-log mode from its first transaction, so a kill never leaves a half-made
// file. An existing file is opened read-write (SQLite rolls back a hot journal then), must pass
// SQLite's quick check and hold nothing but the game's table in the expected shape, and is
// switched to write-ahead logging with a full sync on every commit. No other program's database
// is written to, and nothing is written through a symbolic link. The file is locked for as long
// as the opener keeps `lock`: a second copy of the game on the same file is refused at once, and
// the kernel lets go of the lock when a copy ends, killed or not.
class SettingsDatabase {
public:
    struct Failure {
        int code = 0;  // the SQLite result code; 0 when nothing went wrong
        std::string message;
        // Only a file that is no database or fails its integrity check is at fault: a full
        // disk, an I/O error, a permission, a lock or another program's tables say nothing
        // bad about the file itself.
        bool fileAtFault = false;
        // Another copy of the game holds the file: it must not be opened, read or moved.
        bool inUse = false;

        explicit operator bool() const { return code != 0; }
    };

    struct Opened {
        sqlite3* db = nullptr;  // the caller's to close; null on failure
        Failure failure;
        FileOpener::File lock;  // held for as long as the file is in use
        // What the connection was opened through; it must outlive the connection.
        std::unique_ptr<PatientVfs> vfs;
    };

    // SQLite's companions of a database file: they belong to it and travel with it.
    static constexpr std::array<std::string_view, 3> kCompanions = {"-journal", "-wal", "-shm"};

    static constexpr const char* kCreateTable =
        "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";

    static Opened Open(const std::filesystem::path& path);
    // A database that lives and dies with the connection, for a run that cannot keep a file.
    static Opened OpenInMemory();
    // Opens the file only to read it, changing nothing; fails for a file that is not a regular
    // one (followed through a link) or holds no settings table of the game's shape.
    static Opened OpenToRead(const std::filesystem::path& path);

    // The path with text added to its file name, as SQLite names a companion.
    static std::filesystem::path Beside(const std::filesystem::path& path, std::string_view suffix);

    // The failure of an SQLite call on db (which may be null), with the system's reason when
    // the call reached the disk.
    static Failure FailureOf(sqlite3* db, int code);
};

}  // namespace tarnwick
