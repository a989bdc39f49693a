/*
 * Turns a texture's RGBA pixels into PNG bytes in memory and, when asked, puts those bytes in a
 * file. Write runs Encode first, so a file is opened only once there is something to put in it. An
 * empty byte vector is how Encode reports that there is no image.
 */
#include "platform/render/PngFile.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/files/FileOpener.h"
#include "platform/render/Texture.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace {

// Adds to the end instead of assigning, so the bytes stay in order however many pieces the encoder
// delivers.
void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* from = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size);
}

}  // namespace

std::vector<uint8_t> PngFile::Encode(const Texture& texture) {
    const int width = texture.width(), height = texture.height();
    std::vector<uint8_t> png;
    if (width <= 0 || height <= 0) return png;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t> rows(row * static_cast<std::size_t>(height));
    // Turns the picture upside down: with a height of 4, output row 0 is copied from texture row 3
    // and output row 3 from texture row 0.
    for (int y = 0; y < height; ++y) {
        auto from = texture.rgba().begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y));
        std::copy_n(from, row, rows.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    stbi_write_png_to_func(&Append, &png, width, height, 4, rows.data(), static_cast<int>(row));
    return png;
}

bool PngFile::Write(const Texture& texture, const std::filesystem::path& path, std::string& error) {
    const std::vector<uint8_t> png = Encode(texture);
    if (png.empty()) {
        error = MessageText::Value(path.string()) + ": an empty picture has no image to write";
        return false;
    }
    std::string reason;
    FileOpener::File file = FileOpener::ForReplacing(path, reason);
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (!file || !file.Write(bytes, reason) || !file.Close(reason)) {
        error = MessageText::Value(path.string()) + ": cannot be written (" + reason + ")";
        return false;
    }
    return true;
}

}  // namespace tarnwick
