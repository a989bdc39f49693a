#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tarnwick {

// The version of a content folder, as a recording names it: a 64-bit hash, in hex, of every
// regular file below the folder (its path from there, its size, its bytes), in path order. Any
// change to what the game reads (a colour's value, a picture, a file added or renamed) gives
// another version, and no author has to remember to raise a number.
class ContentVersion {
public:
    // Nothing, with error set to one line, when a file cannot be read.
    static std::optional<std::string> Of(const std::filesystem::path& folder, std::string& error);
};

}  // namespace tarnwick
