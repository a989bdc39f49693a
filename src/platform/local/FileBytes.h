#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarnwick {

// A whole file read into memory, for the decoders that take bytes.
class FileBytes {
public:
    // Whether the file could be read; on failure error says so in one line naming the path.
    static bool Read(const std::filesystem::path& path, std::vector<uint8_t>& bytes,
                     std::string& error);
};

}  // namespace tarnwick
