#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// The parts of a binary glTF file (.glb): a 12-byte header, then chunks of a length and a kind
// each, the JSON text first and the binary data (if any) after it. Every length the file gives
// is checked against the bytes it holds; the chunks are views into those bytes.
struct GlbChunks {
    std::string_view json;
    std::optional<std::string_view> binary;

    // `file` is the name the messages give; a file that is no binary glTF of version 2 is a
    // ContentError.
    static GlbChunks Split(std::string_view bytes, const std::string& file);

private:
    static uint32_t Word(std::string_view bytes, std::size_t at);
};

}  // namespace tarnwick
