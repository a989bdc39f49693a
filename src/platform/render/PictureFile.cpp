#include "platform/render/PictureFile.h"

#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/files/FileOpener.h"
#include "platform/render/PngFile.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

// Far more numbered names than anyone keeps of one car in one second.
constexpr int kMostNumbers = 1000;

fs::path NameNumbered(const fs::path& folder, std::string_view stem, int number) {
    std::string name(stem);
    // Appended piece by piece: GCC 12 warns of an impossible overlap when a literal is prepended
    // to a temporary string in the optimised build.
    if (number > 1) name.append(" ").append(std::to_string(number));
    return folder / name.append(".png");
}

std::string Named(const fs::path& path) {
    return MessageText::Value(path.string());
}

}  // namespace

std::optional<fs::path> PictureFile::SaveNew(const Texture& picture, const fs::path& folder,
                                             std::string_view stem, std::string& error) {
    const std::vector<uint8_t> png = PngFile::Encode(picture);
    if (png.empty()) {
        error = "an empty picture has nothing to save";
        return std::nullopt;
    }
    std::error_code made;
    fs::create_directories(folder, made);
    if (made) {
        error = Named(folder) + ": cannot be made (" + made.message() + ")";
        return std::nullopt;
    }
    for (int number = 1; number <= kMostNumbers; ++number) {
        const fs::path path = NameNumbered(folder, stem, number);
        // Opened only if nothing is at the name yet, so nothing is ever written over.
        std::string reason;
        FileOpener::File file = FileOpener::ForNewFile(path, reason);
        std::error_code ignored;
        if (!file && fs::symlink_status(path, ignored).type() != fs::file_type::not_found) continue;
        if (!file) {
            error = Named(path) + ": cannot be written (" + reason + ")";
            return std::nullopt;
        }
        const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
        if (!file.Write(bytes, reason) || !file.Close(reason)) {
            error = Named(path) + ": cannot be written (" + reason + ")";
            fs::remove(path, ignored);
            return std::nullopt;
        }
        return path;
    }
    error = Named(folder) + ": holds " + std::to_string(kMostNumbers) + " pictures named " +
            MessageText::Value(stem) + " already";
    return std::nullopt;
}

std::string PictureFile::SafeStem(std::string_view text) {
    std::string stem;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool refused =
            byte < 0x20 || byte == 0x7f || std::strchr("/\\:*?\"<>|", c) != nullptr;
        stem += refused ? '-' : c;
    }
    return stem.empty() ? std::string("picture") : stem;
}

}  // namespace tarnwick
