#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwick {

// Writes the place of a field the way content messages name it: keys joined by dots, list
// positions in brackets ("colors[2].hue"). Keys from the file are escaped for the message.
class JsonPath {
public:
    static void AddKey(std::string& path, std::string_view key);
    static void AddIndex(std::string& path, std::size_t index);
};

}  // namespace tarnwick
