/*
 * Boils a folder down to one hash that changes with its files' names, sizes or bytes. The files
 * are listed and sorted first, then each one's relative path, size and content are folded into a
 * single running hash, so the order of these steps is part of the result. A read failure gives no
 * version at all rather than one for part of the folder.
 */
#include "platform/local/ContentVersion.h"

#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/files/FileOpener.h"
#include "platform/math/NameHash.h"
#include "platform/recording/RecordingText.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

std::optional<std::vector<fs::path>> FilesBelow(const fs::path& folder, std::error_code& problem) {
    std::vector<fs::path> files;
    fs::recursive_directory_iterator walk(folder, problem);
    for (; !problem && walk != fs::recursive_directory_iterator(); walk.increment(problem)) {
        if (walk->is_regular_file(problem))
            files.push_back(walk->path().lexically_relative(folder));
    }
    if (problem) return std::nullopt;
    // The directory walk promises no order, so without the sort the same content could hash
    // differently on two machines.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.generic_string() < b.generic_string();
    });
    return files;
}

// FNV-1a's step taken eight bytes at a time, each step folding the high bits down again (a
// plain multiply only carries changes upwards): models and pictures of many megabytes hash in
// a few milliseconds.
uint64_t HashWords(std::string_view bytes, uint64_t hash) {
    // Of 20 bytes, two words are taken here and the last 4 go to NameHash.
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        hash = (hash ^ word) * 1099511628211ull;
        hash ^= hash >> 29;
    }
    return NameHash(bytes.substr(at), hash);
}

bool HashFile(const fs::path& file, uint64_t& hash) {
    std::string reason;
    FileOpener::File in = FileOpener::ForReading(file, reason);
    if (!in) return false;
    // The size is a multiple of eight, so a full chunk leaves no odd bytes for NameHash.
    std::array<char, 1 << 16> chunk;
    for (ssize_t got; (got = read(in.fd(), chunk.data(), chunk.size())) != 0;) {
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        hash = HashWords({chunk.data(), static_cast<std::size_t>(got)}, hash);
    }
    return true;
}

}  // namespace

std::optional<std::string> ContentVersion::Of(const fs::path& folder, std::string& error) {
    std::error_code problem;
    std::optional<std::vector<fs::path>> files = FilesBelow(folder, problem);
    if (!files) {
        error =
            MessageText::Value(folder.string()) + ": cannot be read (" + problem.message() + ")";
        return std::nullopt;
    }
    uint64_t hash = kNameHashStart;
    for (const fs::path& file : *files) {
        const std::string name = file.generic_string();
        // The extra byte is the name's terminating zero. It marks where the name ends, so that
        // name "a1" with size 2 and name "a" with size 12 feed in different bytes.
        hash = NameHash({name.c_str(), name.size() + 1}, hash);
        const std::uintmax_t size = fs::file_size(folder / file, problem);
        hash = NameHash(std::to_string(size) + '\n', hash);
        if (problem || !HashFile(folder / file, hash)) {
            error = MessageText::Value((folder / file).string()) + ": cannot be read";
            return std::nullopt;
        }
    }
    return RecordingText::Hex64(hash);
}

}  // namespace tarnwick
