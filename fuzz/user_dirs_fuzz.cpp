// The user's user-dirs file, as the window reads it for the pictures folder: whatever it holds,
// the folder it names is absolute or there is none.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/files/PicturesFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::filesystem::path> folder =
        tarnwick::PicturesFolder::FromUserDirs(text, "/home/player");
    if (folder && !folder->is_absolute()) {
        tarnwick::FuzzCheck::Fail("a relative pictures folder", folder->string());
    }
    return 0;
}
