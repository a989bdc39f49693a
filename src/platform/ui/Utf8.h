#pragma once

#include <cstddef>
#include <string_view>

namespace tarnwick {

// Reads UTF-8 a code point at a time, the way the text layout measures and the renderer draws,
// so both see the same glyphs.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point at `at` (before `end`), moving `at` past it; a malformed byte reads as the
    // replacement character and moves one byte.
    static char32_t Decode(std::string_view text, std::size_t& at, std::size_t end);
};

}  // namespace tarnwick
