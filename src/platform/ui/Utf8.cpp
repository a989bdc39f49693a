/*
 * Turns UTF-8 bytes into code points, one per call; a caller loops while its index is below the
 * end, because the lead byte is read before any bounds check.
 */
#include "platform/ui/Utf8.h"

namespace tarnwick {

char32_t Utf8::Decode(std::string_view text, std::size_t& at, std::size_t end) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
    if (extra == 0 || at + extra >= end) {
        ++at;
        return kReplacement;
    }
    // The mask keeps the lead's payload bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
    char32_t code = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    at += extra + 1;
    return code;
}

}  // namespace tarnwick
