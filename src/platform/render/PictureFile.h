#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

class Texture;

// Saves a picture as a new PNG in a folder, never over a file that is there: "<stem>.png", or
// on a clash "<stem> 2.png", "<stem> 3.png" and on. The folder is made when it is missing.
class PictureFile {
public:
    // The file written; nothing, with `error` set to one line naming the folder or the file,
    // when the folder cannot be made or written to.
    static std::optional<std::filesystem::path> SaveNew(const Texture& picture,
                                                        const std::filesystem::path& folder,
                                                        std::string_view stem, std::string& error);

    // A stem fit for a file name: path separators, control characters and the characters other
    // systems refuse in names become '-'.
    static std::string SafeStem(std::string_view text);
};

}  // namespace tarnwick
