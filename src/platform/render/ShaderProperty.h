#pragma once

#include <cstdint>
#include <string_view>

#include "platform/math/NameHash.h"

namespace tarnwick {

// The name of a material property ("_BaseColor", "_Hue3") with its hash, worked out once.
// Keep one as a constant where a name is used every frame. It views the text it was made
// from, so it must not outlive it; materials keep their own copy of every name.
class ShaderProperty {
public:
    constexpr ShaderProperty(std::string_view name) : name_(name), hash_(NameHash(name)) {}
    constexpr ShaderProperty(const char* name) : ShaderProperty(std::string_view(name)) {}

    constexpr std::string_view name() const { return name_; }
    constexpr uint64_t hash() const { return hash_; }

private:
    std::string_view name_;
    uint64_t hash_;
};

}  // namespace tarnwick
