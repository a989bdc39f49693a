#include "content/JsonPath.h"

#include "platform/services/MessageText.h"

namespace tarnwick {

void JsonPath::AddKey(std::string& path, std::string_view key) {
    if (!path.empty()) path += '.';
    path += MessageText::Value(key);
}

void JsonPath::AddIndex(std::string& path, std::size_t index) {
    path += '[';
    path += std::to_string(index);
    path += ']';
}

}  // namespace tarnwick
