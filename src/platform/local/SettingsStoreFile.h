#pragma once

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

namespace tarnwick {

class Log;
class SettingsStore;

// Opens the player's settings database so that the game always starts. A file that is not a
// usable database is moved aside (never deleted) and a fresh one is made in its place. A file
// that can be read but not written (read-only, a full disk, another program's table beside the
// game's) shows the saved game from memory, and the run says that its progress will not be
// kept; when even that cannot be had, the game runs on an empty in-memory store and says so.
class SettingsStoreFile {
public:
    // Null only when another copy of the game has the file open: then `refusal` (when given)
    // says so in one line, and the caller must not start on it. Without `refusal` such a run
    // goes on in memory.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& path, Log& log,
                                               std::string* refusal = nullptr);

    // Where a broken file goes: "<path>.broken-YYYYMMDD-HHMMSS" of the local time, with "-2",
    // "-3"... added when that name is taken.
    static std::filesystem::path BrokenPath(const std::filesystem::path& path, std::time_t now);

private:
    // The saved game read from the file, else nothing; either way nothing of the run is kept.
    static std::unique_ptr<SettingsStore> InMemory(Log& log, const std::filesystem::path& path,
                                                   const std::string& why);
    // Answers what went wrong, or an empty text once the file and its companions are moved.
    static std::string MoveAside(const std::filesystem::path& path, Log& log,
                                 const std::string& why);
};

}  // namespace tarnwick
