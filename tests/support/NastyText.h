#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

// Text from outside that would break a one-line message: none holds a NUL, so each can also
// be passed as a program argument.
struct NastyText {
    const char* name;
    std::string text;
};

inline std::vector<NastyText> NastyTexts() {
    std::string junk;
    uint32_t state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        junk += static_cast<char>(1 + (state >> 16) % 255);
    }
    return {
        {"newline", "mine.db\nerror: a forged second line"},
        {"carriage return", "mine.db\roverwritten"},
        {"terminal escapes", "\x1b[2J\x1b[31mred\x1b]0;title\x07"},
        {"delete", "x\x7fy"},
        {"eight-bit control sequence",
         "\xc2\x9b"
         "31mred"},
        {"line separator",
         "a\xe2\x80\xa8"
         "b\xe2\x80\xa9"},
        {"bidi override",
         "\xe2\x80\xae"
         "exe.txt"},
        {"invalid UTF-8", "\xff\xfe\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80\xe2\x82"},
        {"100 KB", std::string(100 * 1024, 'a')},
        {"100 KB of escapes", std::string(100 * 1024, '\x1b')},
        {"binary junk", junk},
    };
}

// True when text is one line a terminal shows as it is: no control character or DEL, no
// eight-bit control, no line or paragraph separator, no bidi override, well-formed UTF-8, and
// at most mostCharacters characters long.
inline ::testing::AssertionResult IsOneSafeLine(const std::string& text,
                                                std::size_t mostCharacters) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) {
            return ::testing::AssertionFailure() << "control byte " << int(byte) << " at " << i;
        }
        const std::size_t length = byte < 0x80 ? 1 : byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : 2;
        if (byte >= 0x80 && byte < 0xc2) {
            return ::testing::AssertionFailure() << "stray byte " << int(byte) << " at " << i;
        }
        if (i + length > text.size()) return ::testing::AssertionFailure() << "cut sequence";
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) {
                return ::testing::AssertionFailure() << "broken sequence at " << i;
            }
        }
        const std::string unit = text.substr(i, length);
        if ((unit[0] == '\xc2' && static_cast<unsigned char>(unit[1]) < 0xa0) ||
            unit == "\xe2\x80\xa8" || unit == "\xe2\x80\xa9" || unit == "\xe2\x80\xae") {
            return ::testing::AssertionFailure() << "unsafe character at " << i;
        }
        i += length;
    }
    if (characters > mostCharacters) {
        return ::testing::AssertionFailure()
               << characters << " characters, more than " << mostCharacters;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace tarnwick
