#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files/FileOpener.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

// A whole file read into memory in one go, for the readers that take bytes: into a std::string
// or a std::vector<uint8_t>, whichever the reader keeps.
class FileBytes {
public:
    // Whether the file could be read; on failure error says so in one line naming the path
    // (escaped, as a message shows outside text). A folder, a pipe or a device at the name, or a
    // file larger than `mostBytes`, is refused and the line says so, rather than read as
    // nothing, waited on forever or read until memory runs out.
    template <class Bytes>
    static bool Read(const std::filesystem::path& path, Bytes& bytes, std::string& error,
                     std::size_t mostBytes = FileOpener::kMostBytes) {
        std::string reason;
        if (FileOpener::ReadWhole(path, bytes, reason, mostBytes)) return true;
        error = MessageText::Value(path.string()) + ": cannot be read";
        // A missing file needs no more words; one that is there says why.
        std::error_code ignored;
        if (std::filesystem::symlink_status(path, ignored).type() !=
            std::filesystem::file_type::not_found) {
            error += " (" + reason + ")";
        }
        return false;
    }
};

}  // namespace tarnwick
