#pragma once

#include <cstdint>
#include <string_view>

namespace tarnwick {

// 64-bit FNV-1a of a name: material properties and other names looked up every frame are
// compared by this number first, so no lookup walks their text. Given the hash of what came
// before, it goes on from there: the hash of text read in pieces is the hash of the whole.
constexpr uint64_t kNameHashStart = 14695981039346656037ull;

constexpr uint64_t NameHash(std::string_view name, uint64_t hash = kNameHashStart) {
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace tarnwick
