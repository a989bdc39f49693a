#pragma once

#include <string_view>

namespace tarnwick {

// The three kinds of value the settings store keeps. A value is read back only as the kind
// it was written with.
enum class SettingsKind { Int, Float, String };

// The kind's name as the settings database stores it: "int", "float" or "string".
constexpr std::string_view SettingsKindName(SettingsKind kind) {
    switch (kind) {
        case SettingsKind::Int:
            return "int";
        case SettingsKind::Float:
            return "float";
        case SettingsKind::String:
            return "string";
    }
    return "";
}

}  // namespace tarnwick
