#pragma once

#include <optional>

#include <tiny_gltf.h>
#include <nlohmann/json.hpp>

namespace tarnwick {

// A number of a model's JSON as an int, only once it is known to be one in range: written as
// a whole number (tinygltf takes a number written with a fraction or an exponent, where it
// wants a whole one, for no value at all) from `least` to `most`. Anything else, a text, a
// 1.5, a 3.7e105, a 2^32 + 3 that an unchecked narrowing would turn into 3, is none.
class GltfNumber {
public:
    static std::optional<int> Whole(const nlohmann::json& value, int least, int most);
    // The same for a value of a model's extras, as tinygltf keeps it.
    static std::optional<int> Whole(const tinygltf::Value& value, int least, int most);
};

}  // namespace tarnwick
