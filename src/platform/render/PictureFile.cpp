#include "platform/render/PictureFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/render/PngFile.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

// Far more numbered names than anyone keeps of one car in one second.
constexpr int kMostNumbers = 1000;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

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
        // "x": opened only if it does not exist yet, so nothing is ever written over.
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wbx"));
        if (!file && errno == EEXIST) continue;
        if (!file) {
            error = Named(path) + ": cannot be written (" + std::strerror(errno) + ")";
            return std::nullopt;
        }
        const bool written = std::fwrite(png.data(), 1, png.size(), file.get()) == png.size();
        if (std::fclose(file.release()) != 0 || !written) {
            error = Named(path) + ": cannot be written (the disk may be full)";
            std::remove(path.c_str());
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
