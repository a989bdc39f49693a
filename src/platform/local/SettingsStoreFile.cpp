/*
 * Decides where a run's settings live: in the database at the path, in a fresh one once a broken
 * one is moved aside, or in memory. Open tries these in that order, and MoveAside has to succeed
 * before the path is opened a second time. The one outcome without a store is a file in use whose
 * caller passed `refusal`; other failures end in InMemory, which logs the reason.
 */
#include "platform/local/SettingsStoreFile.h"

#include <string>
#include <system_error>

#include "platform/local/SettingsDatabase.h"
#include "platform/local/SettingsText.h"
#include "platform/local/SqliteSettingsStore.h"
#include "platform/services/Log.h"

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

std::string Shown(const fs::path& path) {
    return SettingsText(path.native());
}

// Local time to the second, so two calls within one second give the same text; BrokenPath tells
// such names apart.
std::string Stamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Links are not followed, so a dangling one still counts as a name taken. A path that cannot be
// looked at counts as absent.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStoreFile::Open(const fs::path& path, Log& log,
                                                       std::string* refusal) {
    std::error_code error;
    // A bare file name has no folder to make, and a folder that already exists is no error.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    if (error) return InMemory(log, path, "cannot create its folder: " + error.message());

    SqliteSettingsStore::Opened opened = SqliteSettingsStore::Open(path, log);
    if (opened.store) return std::move(opened.store);
    if (opened.inUse && refusal != nullptr) {
        *refusal = "settings: " + Shown(path) + ": " + opened.error;
        return nullptr;
    }
    // Only a regular file is ours to move; a folder or device at the path is left as it is,
    // and so is a file that is merely unusable for now or belongs to another program.
    if (!opened.fileAtFault || !fs::is_regular_file(fs::symlink_status(path, error))) {
        return InMemory(log, path, opened.error);
    }
    std::string moveError = MoveAside(path, log, opened.error);
    if (!moveError.empty()) {
        return InMemory(log, path, opened.error + "; could not move it aside: " + moveError);
    }
    // The path is free now, so this builds a new database. A second failure goes to memory instead
    // of moving again, so there is no loop.
    opened = SqliteSettingsStore::Open(path, log);
    if (opened.store) return std::move(opened.store);
    return InMemory(log, path, opened.error);
}

fs::path SettingsStoreFile::BrokenPath(const fs::path& path, std::time_t now) {
    fs::path broken = SettingsDatabase::Beside(path, ".broken-" + Stamp(now));
    // The first name has no number, the next ones end in -2, -3 and so on. Without this, the
    // rename in MoveAside would replace an earlier broken file.
    for (int n = 2; Exists(broken); ++n) {
        broken = SettingsDatabase::Beside(path, ".broken-" + Stamp(now) + "-" + std::to_string(n));
    }
    return broken;
}

std::unique_ptr<SettingsStore> SettingsStoreFile::InMemory(Log& log, const fs::path& path,
                                                           const std::string& why) {
    std::string unread;
    if (auto copy = SqliteSettingsStore::CopyOf(path, log, unread)) {
        log.Error("settings: cannot save to " + Shown(path) + " (" + why +
                  "); the saved game is shown, but the progress of this run will not be kept");
        return copy;
    }
    log.Error("settings: cannot keep settings in " + Shown(path) + " (" + why +
              "); the progress of this run will not be kept");
    auto store = SqliteSettingsStore::InMemory(log);
    store->KeepNothing();
    return store;
}

// Returns "" on success, otherwise the reason. The database goes first: if its rename fails,
// nothing has moved yet.
std::string SettingsStoreFile::MoveAside(const fs::path& path, Log& log, const std::string& why) {
    fs::path broken = BrokenPath(path, std::time(nullptr));
    std::error_code error;
    fs::rename(path, broken, error);
    if (error) return error.message();
    log.Warning("settings: " + Shown(path) + " is not a usable settings file (" + why +
                "); moved it to " + Shown(broken) + " and starting a fresh one");
    // A log left behind would be replayed into the fresh file.
    for (std::string_view suffix : SettingsDatabase::kCompanions) {
        // Each companion takes the broken file's full name plus its own suffix, so SQLite still
        // finds the log beside its database.
        fs::path from = SettingsDatabase::Beside(path, suffix);
        if (Exists(from)) fs::rename(from, SettingsDatabase::Beside(broken, suffix), error);
        if (error) return Shown(from) + ": " + error.message();
    }
    return "";
}

}  // namespace tarnwick
