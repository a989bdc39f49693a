#include "gameplay/SlotProperty.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace tarnwick {

SlotProperty::SlotProperty(std::string_view base, int slot) {
    // Room for the longest slot number ("-2147483648") after the base.
    constexpr std::size_t kNumberRoom = 12;
    length_ = std::min(base.size(), kCapacity - kNumberRoom);
    std::memcpy(text_, base.data(), length_);
    auto written = std::to_chars(text_ + length_, text_ + kCapacity, slot);
    length_ = static_cast<std::size_t>(written.ptr - text_);
}

}  // namespace tarnwick
