/*
 * Copies text, writing whatever could disturb a one-line message as \xNN escapes. Value, Quoted
 * and Line differ only in their limit and quotes; all of them end in Escape, which walks the text
 * in units: a run of printable ASCII, one valid UTF-8 sequence, or one invalid byte.
 * SequenceLength must accept a unit before CodePoint decodes it and Unsafe judges it. The limit
 * counts characters shown, while the cut mark counts source bytes left out.
 */
#include "platform/services/MessageText.h"

#include <algorithm>
#include <limits>

namespace tarnwick {

namespace {

bool Between(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

// The length of the valid UTF-8 sequence at the start of text, or 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t SequenceLength(std::string_view text) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    // Bytes 0x80 to 0xC1 are continuation bytes or leads of overlong two-byte forms, and 0xF5
    // upwards would pass U+10FFFF, so none of them starts a sequence.
    std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || text.size() < length) return 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Four leads narrow the range of the second byte: E0 80 80 is refused as overlong, ED A0 80 as
    // a surrogate, F4 90 80 80 as past U+10FFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    if (!Between(at(1), low, high)) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!Between(at(i), 0x80, 0xBF)) return 0;
    }
    return length;
}

// Checks nothing itself, so it needs a sequence SequenceLength has accepted: E2 80 A8 gives 0x2000
// | 0 | 0x28 = U+2028.
char32_t CodePoint(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(sequence[i]) & 0xFF; };
    switch (sequence.size()) {
        case 1:
            return byte(0);
        case 2:
            return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        case 3:
            return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        default:
            return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
                   (byte(3) & 0x3F);
    }
}

// Characters that end a line, steer the terminal or reorder what the line shows.
bool Unsafe(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += "\\x";
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
    }
}

}  // namespace

std::string MessageText::Value(std::string_view text) {
    return Escape(text, kMostCharacters);
}

std::string MessageText::Quoted(std::string_view text) {
    // Appended in place: GCC's Release build warns of a false overlap for "'" + text + "'".
    std::string quoted = "'";
    quoted.append(Value(text)).append(1, '\'');
    return quoted;
}

std::string MessageText::Line(std::string_view text) {
    return Escape(text, std::numeric_limits<std::size_t>::max());
}

std::size_t MessageText::PlainRun(std::string_view text) {
    std::size_t length = 0;
    // Where char is signed, bytes from 0x80 are negative and fail the first comparison; where it
    // is unsigned, they fail the second.
    while (length < text.size() && text[length] >= 0x20 && text[length] < 0x7F)
        ++length;
    return length;
}

std::string MessageText::Escape(std::string_view text, std::size_t mostCharacters) {
    std::string out;
    out.reserve(std::min(text.size(), mostCharacters) + 2);
    std::size_t shown = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        // Most text is printable ASCII: copy such a run at once.
        const std::size_t plain = std::min(PlainRun(rest), mostCharacters - shown);
        if (plain > 0) {
            out.append(rest.substr(0, plain));
            shown += plain;
            i += plain;
            continue;
        }
        const std::size_t length = SequenceLength(rest);
        // An invalid byte is taken alone, so reading resumes right after it: of the bytes C3 41
        // only C3 is escaped and the A stays.
        const std::string_view unit = rest.substr(0, length == 0 ? 1 : length);
        const bool escaped = length == 0 || Unsafe(CodePoint(unit));
        const std::size_t width = escaped ? 4 * unit.size() : 1;
        // A unit is never split, so a wide escape can end the text a little short of the limit.
        // With 205 letters and a limit of 200, the run stops at 200, the next letter does not fit,
        // and the mark reads "...[5 more bytes]".
        if (shown + width > mostCharacters) {
            const std::size_t cut = text.size() - i;
            out += "...[" + std::to_string(cut) + (cut == 1 ? " more byte]" : " more bytes]");
            return out;
        }
        if (escaped) {
            AppendEscaped(out, unit);
        } else {
            out += unit;
        }
        shown += width;
        i += unit.size();
    }
    return out;
}

}  // namespace tarnwick
