/*
 * Splits a text into coloured spans, leaving out the colour tags that pair up and keeping the rest
 * as plain text. Parse goes over it in three steps: FindTags lists well-formed tags by byte
 * offset, MatchTags pairs openings with closings, and Emit adds the stretches between paired tags.
 * With richText off the tag list stays empty, so Emit yields the whole text as one span.
 */
#include "platform/ui/TextMarkup.h"

#include <array>

namespace tarnwick {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

constexpr std::array<NamedColor, 23> kNamedColors = {{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two hex digits as a channel in [0, 1]; false when they are not hex digits.
bool ReadChannel(std::string_view digits, float& channel) {
    // Needs two characters; ReadColor checks the length before calling. "80" reads as 8 * 16 + 0 =
    // 128, a channel of about 0.502.
    int high = HexDigit(digits[0]), low = HexDigit(digits[1]);
    if (high < 0 || low < 0) return false;
    channel = static_cast<float>(high * 16 + low) / 255.0f;
    return true;
}

Color FromRgb(uint32_t rgb) {
    // 0xffa500 gives red 1, green 165 / 255 (about 0.647) and blue 0.
    auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xff) / 255.0f; };
    return {channel(16), channel(8), channel(0), 1.0f};
}

}  // namespace

void TextMarkup::Parse(std::string_view text, bool richText) {
    spans_.clear();
    tags_.clear();
    if (richText) {
        FindTags(text);
        MatchTags();
    }
    Emit(text);
}

bool TextMarkup::ReadColor(std::string_view value, Color& color) {
    if (value.empty() || value[0] != '#') return ColorNamed(value, color);
    std::string_view digits = value.substr(1);
    if (digits.size() != 6 && digits.size() != 8) return false;
    // Read into a local first, so a bad digit leaves the caller's color untouched.
    Color read;
    if (!ReadChannel(digits.substr(0, 2), read.r) || !ReadChannel(digits.substr(2, 2), read.g) ||
        !ReadChannel(digits.substr(4, 2), read.b)) {
        return false;
    }
    read.a = 1.0f;
    if (digits.size() == 8 && !ReadChannel(digits.substr(6, 2), read.a)) return false;
    color = read;
    return true;
}

bool TextMarkup::ColorNamed(std::string_view name, Color& color) {
    for (const NamedColor& named : kNamedColors) {
        // The comparison is exact, case included: "red" is found, "Red" is not.
        if (named.name == name) {
            color = FromRgb(named.rgb);
            return true;
        }
    }
    return false;
}

void TextMarkup::FindTags(std::string_view text) {
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        std::string_view rest = text.substr(at);
        auto begin = static_cast<uint32_t>(at);
        if (rest.starts_with(kClose)) {
            tags_.push_back({begin, static_cast<uint32_t>(at + kClose.size()), false, false, {}});
            at += kClose.size();
            continue;
        }
        // Steps past the bracket before the checks, so a rejected tag cannot be found again and
        // the search resumes just inside it.
        ++at;
        if (!rest.starts_with(kOpen)) continue;
        // Stopping at an opening bracket too keeps an unfinished tag from swallowing a good one
        // that follows it.
        std::size_t close = rest.find_first_of("<>", kOpen.size());
        if (close == std::string_view::npos || rest[close] != '>') continue;
        Color color;
        if (!ReadColor(rest.substr(kOpen.size(), close - kOpen.size()), color)) continue;
        // close counts from the tag's start, not the text's: a tag at 5 naming "red" has close 10
        // and ends at 16.
        tags_.push_back({begin, static_cast<uint32_t>(begin + close + 1), true, false, color});
        at = begin + close + 1;
    }
}

void TextMarkup::MatchTags() {
    open_.clear();
    for (uint32_t i = 0; i < tags_.size(); ++i) {
        if (tags_[i].opening) {
            // A stack of indices into tags_, so a closing tag pairs with the innermost opening
            // still waiting. Openings left over, and closings that find the stack empty, stay
            // unmatched and are shown as text.
            open_.push_back(i);
        } else if (!open_.empty()) {
            tags_[open_.back()].matched = true;
            tags_[i].matched = true;
            open_.pop_back();
        }
    }
}

void TextMarkup::Emit(std::string_view text) {
    colors_.clear();
    uint32_t at = 0;
    for (const Tag& tag : tags_) {
        if (!tag.matched) continue;
        AddSpan(at, tag.begin);
        if (tag.opening) {
            colors_.push_back(tag.color);
        } else {
            // Never empty here: a matched closing follows its matched opening, and the pairs nest.
            colors_.pop_back();
        }
        at = tag.end;
    }
    AddSpan(at, static_cast<uint32_t>(text.size()));
}

void TextMarkup::AddSpan(uint32_t begin, uint32_t end) {
    // Tags side by side, or at either end of the text, leave nothing between them and add no span.
    if (end <= begin) return;
    // White only fills the field when no tag is open; ownColor is then false.
    TextSpan span{begin, end, Color::white, !colors_.empty()};
    if (span.ownColor) span.color = colors_.back();
    spans_.push_back(span);
}

}  // namespace tarnwick
