#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarnwick {

class Texture;

// Writes pictures as PNG files (stb_image_write), top row first as images are stored; read
// them back with Texture::Load.
class PngFile {
public:
    // False, with `error` set to one line naming the file, when it cannot be written.
    static bool Write(const Texture& texture, const std::filesystem::path& path,
                      std::string& error);
    // The picture as the bytes of a PNG file; empty for an empty picture.
    static std::vector<uint8_t> Encode(const Texture& texture);
};

}  // namespace tarnwick
