/*
 * Reads environment variables, accepts only absolute paths from them, and falls back on the
 * password database for the home folder.
 */
#include "platform/files/UserEnvironment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tarnwick {

std::optional<std::string_view> UserEnvironment::Variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    // The view points into the environment itself, so it holds only until the variable is changed.
    return std::string_view(value);
}

std::optional<std::filesystem::path> UserEnvironment::AbsolutePath(
    std::optional<std::string_view> value) {
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::optional<std::string_view> UserEnvironment::Home() {
    std::optional<std::string_view> home = Variable("HOME");
    if (AbsolutePath(home)) return home;
    const passwd* entry = getpwuid(getuid());
    if (!entry || !entry->pw_dir) return std::nullopt;
    // Not tested for being absolute here; PicturesFolder::Resolve passes it through AbsolutePath
    // again.
    return std::string_view(entry->pw_dir);
}

}  // namespace tarnwick
