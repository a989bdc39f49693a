/*
 * Turns a JSON number, as nlohmann or tinygltf keeps it, into an int within the caller's bounds,
 * or into no value when its kind or size is wrong.
 */
#include "content/GltfNumber.h"

#include <cstdint>
#include <utility>

namespace tarnwick {

namespace {

template <class Integer>
std::optional<int> Within(Integer value, int least, int most) {
    // Compared by value whatever the signs: a plain < would turn a `least` of -1 into a huge
    // unsigned number.
    if (std::cmp_less(value, least) || std::cmp_greater(value, most)) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::optional<int> GltfNumber::Whole(const nlohmann::json& value, int least, int most) {
    // nlohmann keeps a non-negative integer unsigned and one past 64 bits as a double.
    if (value.is_number_unsigned()) return Within(value.get<std::uint64_t>(), least, most);
    if (value.is_number_integer()) return Within(value.get<std::int64_t>(), least, most);
    return std::nullopt;
}

std::optional<int> GltfNumber::Whole(const tinygltf::Value& value, int least, int most) {
    if (!value.IsInt()) return std::nullopt;
    return Within(value.Get<int>(), least, most);
}

}  // namespace tarnwick
