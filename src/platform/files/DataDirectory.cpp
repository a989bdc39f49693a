/*
 * Picks the game's data folder by trying two base folders in order of preference. Resolve works
 * only from the values it is given, while FromEnvironment looks them up and passes them on.
 */
#include "platform/files/DataDirectory.h"

#include "platform/files/UserEnvironment.h"

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolder = "tarnwick";

}  // namespace

fs::path DataDirectory::Resolve(std::optional<std::string_view> xdgDataHome,
                                std::optional<std::string_view> home) {
    if (auto data = UserEnvironment::AbsolutePath(xdgDataHome)) return *data / kFolder;
    if (auto user = UserEnvironment::AbsolutePath(home))
        return *user / ".local" / "share" / kFolder;
    return fs::path(kFolder);
}

fs::path DataDirectory::FromEnvironment() {
    return Resolve(UserEnvironment::Variable("XDG_DATA_HOME"), UserEnvironment::Home());
}

}  // namespace tarnwick
