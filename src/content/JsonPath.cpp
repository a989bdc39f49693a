#include "content/JsonPath.h"

#include <algorithm>

#include "platform/services/MessageText.h"

namespace tarnwick {

void JsonPath::AddKey(std::string& path, std::string_view key) {
    if (!path.empty()) path += '.';
    // The keys the reader asks for are plain: only a key from the file needs escaping.
    const bool plain =
        key.size() <= MessageText::kMostCharacters &&
        std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    if (plain) {
        path.append(key);
    } else {
        path += MessageText::Value(key);
    }
}

void JsonPath::AddIndex(std::string& path, std::size_t index) {
    path += '[';
    path += std::to_string(index);
    path += ']';
}

}  // namespace tarnwick
