#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tarnwick {

// What every fuzz target checks beyond "no crash": a message for the player is one line with
// no control character in it, whatever the input was.
class FuzzCheck {
public:
    static void OneLine(std::string_view message) {
        for (char c : message) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7f) Fail("control byte in a message", message);
        }
    }

    [[noreturn]] static void Fail(const char* what, std::string_view detail) {
        std::fprintf(stderr, "fuzz check failed: %s: %.*s\n", what,
                     static_cast<int>(std::min<std::size_t>(detail.size(), 400)), detail.data());
        std::abort();
    }
};

}  // namespace tarnwick
