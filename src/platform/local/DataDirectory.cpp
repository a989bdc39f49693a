/*
 * Picks the folder for the player's data from the XDG data variable, then the home folder, then a
 * folder relative to the working directory. FromEnvironment gathers the values and Resolve chooses
 * among them without touching the system.
 */
#include "platform/local/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolder = "tarnwick";

// A relative value would put the player's progress wherever the game happened to be started.
std::optional<fs::path> Usable(std::optional<std::string_view> value) {
    if (!value || value->empty()) return std::nullopt;
    fs::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::optional<std::string_view> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string_view(value);
}

// The view points into storage that getpwuid owns and a later call may overwrite, so use it at
// once.
std::optional<std::string_view> PasswordHome() {
    const passwd* entry = getpwuid(getuid());
    if (!entry || !entry->pw_dir) return std::nullopt;
    return std::string_view(entry->pw_dir);
}

}  // namespace

fs::path DataDirectory::Resolve(std::optional<std::string_view> xdgDataHome,
                                std::optional<std::string_view> home) {
    if (auto data = Usable(xdgDataHome)) return *data / kFolder;
    if (auto user = Usable(home)) return *user / ".local" / "share" / kFolder;
    return fs::path(kFolder);
}

fs::path DataDirectory::FromEnvironment() {
    std::optional<std::string_view> home = Environment("HOME");
    // An empty or relative HOME counts as missing too, and the password entry takes its place.
    if (!Usable(home)) home = PasswordHome();
    return Resolve(Environment("XDG_DATA_HOME"), home);
}

}  // namespace tarnwick
