/*
 * Replaces the vector's contents with a file's bytes, unaltered by line-end translation; if the
 * file cannot be opened, the vector keeps what it held.
 */
#include "platform/local/FileBytes.h"

#include <fstream>
#include <iterator>

namespace tarnwick {

bool FileBytes::Read(const std::filesystem::path& path, std::vector<uint8_t>& bytes,
                     std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace tarnwick
