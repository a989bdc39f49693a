#include "platform/files/PicturesFolder.h"

#include <cstddef>
#include <sstream>
#include <string>

#include "platform/files/FileOpener.h"
#include "platform/files/UserEnvironment.h"

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kKey = "XDG_PICTURES_DIR=";

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

// The value of the line, quoted as the file writes it; "$HOME" expanded at its start.
std::optional<std::string> ValueOf(std::string_view value, std::string_view home) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
    value = value.substr(1, value.size() - 2);
    if (value.starts_with("$HOME")) {
        const std::string_view rest = value.substr(5);
        if (!rest.empty() && rest.front() != '/') return std::nullopt;
        return std::string(home).append(rest);
    }
    return std::string(value);
}

// A user-dirs file is a few lines; anything past this is no such file.
constexpr std::size_t kMostUserDirsBytes = 64 * 1024;

// Through the opener: a FIFO or a device in its place is passed over, never waited on.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::string text;
    std::string reason;
    if (!FileOpener::ReadWhole(path, text, reason, kMostUserDirsBytes)) return std::nullopt;
    return text;
}

}  // namespace

std::optional<fs::path> PicturesFolder::FromUserDirs(std::string_view text, std::string_view home) {
    std::optional<fs::path> found;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        const std::string_view trimmed = Trimmed(line);
        if (!trimmed.starts_with(kKey)) continue;
        // The last line wins, as a shell reading the file would have it.
        const std::optional<std::string> value = ValueOf(trimmed.substr(kKey.size()), home);
        if (value) found = UserEnvironment::AbsolutePath(*value);
    }
    return found;
}

fs::path PicturesFolder::Resolve(std::optional<std::string_view> xdgPicturesDir,
                                 std::optional<std::string_view> xdgConfigHome,
                                 std::optional<std::string_view> home) {
    if (auto pictures = UserEnvironment::AbsolutePath(xdgPicturesDir)) return *pictures / kFolder;
    const std::optional<fs::path> user = UserEnvironment::AbsolutePath(home);
    std::optional<fs::path> config = UserEnvironment::AbsolutePath(xdgConfigHome);
    if (!config && user) config = *user / ".config";
    if (config && user) {
        if (const std::optional<std::string> text = ReadFile(*config / "user-dirs.dirs")) {
            if (auto named = FromUserDirs(*text, user->string())) return *named / kFolder;
        }
    }
    if (user) return *user / "Pictures" / kFolder;
    return fs::path(kFolder);
}

fs::path PicturesFolder::FromEnvironment() {
    return Resolve(UserEnvironment::Variable("XDG_PICTURES_DIR"),
                   UserEnvironment::Variable("XDG_CONFIG_HOME"), UserEnvironment::Home());
}

}  // namespace tarnwick
