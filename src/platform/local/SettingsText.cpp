/*
 * Cuts the text first and escapes it afterwards, so the limit counts input bytes and the result
 * can be longer.
 */
#include "platform/local/SettingsText.h"

namespace tarnwick {

namespace {

constexpr size_t kMaxBytes = 200;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool NeedsEscape(unsigned char c) {
    return c < 0x20 || c == 0x7f || c == '\\';
}

}  // namespace

std::string SettingsText(std::string_view text) {
    bool cut = text.size() > kMaxBytes;
    if (cut) {
        size_t end = kMaxBytes;
        // text[end] is the first byte dropped; a continuation byte there means the cut splits a
        // character. With a three-byte character at 199 to 201, end steps back from 200 to 199.
        while (end > 0 && IsContinuationByte(text[end]))
            --end;
        text = text.substr(0, end);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size() + 3);
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (!NeedsEscape(byte)) {
            shown.push_back(c);
            continue;
        }
        shown += "\\x";
        shown.push_back(kHex[byte >> 4]);
        shown.push_back(kHex[byte & 0xf]);
    }
    if (cut) shown += "...";
    return shown;
}

}  // namespace tarnwick
