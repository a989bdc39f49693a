#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/services/MessageText.h"

namespace tarnwick {

// A whole file read into memory, for the readers that take bytes: into a std::string or a
// std::vector<uint8_t>, whichever the reader keeps.
class FileBytes {
public:
    // Whether the file could be read; on failure error says so in one line naming the path
    // (escaped, as a message shows outside text). A folder or a pipe at the name is refused
    // rather than read as nothing or waited on forever.
    template <class Bytes>
    static bool Read(const std::filesystem::path& path, Bytes& bytes, std::string& error) {
        std::error_code ignored;
        std::ifstream in;
        if (std::filesystem::is_regular_file(path, ignored)) in.open(path, std::ios::binary);
        if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.is_open() && !in.bad()) return true;
        error = MessageText::Value(path.string()) + ": cannot be read";
        return false;
    }
};

}  // namespace tarnwick
