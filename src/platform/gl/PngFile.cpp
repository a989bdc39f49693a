/*
 * Turns a texture's RGBA bytes into a PNG file, flipping the rows on the way, and answers false
 * with one line in the error when the picture is empty or the file cannot be written.
 */
#include "platform/gl/PngFile.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

bool PngFile::Write(const Texture& texture, const std::filesystem::path& path, std::string& error) {
    const int width = texture.width(), height = texture.height();
    if (width <= 0 || height <= 0) {
        error = MessageText::Value(path.string()) + ": an empty picture has no image to write";
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t> rows(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // The texture's last row becomes the picture's first: with a height of 3, y = 0 copies row
        // 2 and y = 2 copies row 0.
        auto from = texture.rgba().begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y));
        std::copy_n(from, row, rows.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rows.data(), static_cast<int>(row)) == 0) {
        error = MessageText::Value(path.string()) + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace tarnwick
