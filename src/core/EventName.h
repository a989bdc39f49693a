#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/NameHash.h"

namespace tarnwick {

// An event name with its hash worked out once, at compile time for literals, so a trigger
// by name never hashes. The text is a view: whoever keeps a name (the bus does, for each
// entry) copies the text.
class EventName {
public:
    template <std::size_t N>
    constexpr EventName(const char (&text)[N])
        : text_(text, std::char_traits<char>::length(text)), hash_(Hash(text_)) {}

    // For names that only exist at run time, such as the reward type an ad reports.
    constexpr explicit EventName(std::string_view text) : text_(text), hash_(Hash(text)) {}
    explicit EventName(const std::string& text) : EventName(std::string_view(text)) {}

    constexpr std::string_view text() const { return text_; }
    constexpr std::uint64_t hash() const { return hash_; }

    friend constexpr bool operator==(EventName a, EventName b) {
        return a.hash_ == b.hash_ && a.text_ == b.text_;
    }

    static constexpr std::uint64_t Hash(std::string_view text) { return NameHash(text); }

private:
    std::string_view text_;
    std::uint64_t hash_;
};

}  // namespace tarnwick
