#pragma once

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

namespace tarnwick {

class Log;
class SettingsStore;

// Opens the player's settings database so that the game always starts. A file that is not a
// usable database is moved aside (never deleted) and a fresh one is made in its place; when
// no store can be kept on disk at all, the game runs on an in-memory one and says so.
class SettingsStoreFile {
public:
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& path, Log& log);

    // Where a broken file goes: "<path>.broken-YYYYMMDD-HHMMSS" of the local time, with "-2",
    // "-3"... added when that name is taken.
    static std::filesystem::path BrokenPath(const std::filesystem::path& path, std::time_t now);

private:
    static std::unique_ptr<SettingsStore> InMemory(Log& log, const std::filesystem::path& path,
                                                   const std::string& why);
    // Answers what went wrong, or an empty text once the file and its companions are moved.
    static std::string MoveAside(const std::filesystem::path& path, Log& log,
                                 const std::string& why);
};

}  // namespace tarnwick
