#pragma once

#include <string_view>

namespace tarnwick {

namespace type_name_detail {

template <class T>
constexpr std::string_view Signature() {
    return __PRETTY_FUNCTION__;
}

// "... [with T = tarnwick::Animator; ...]" (GCC) or "... [T = tarnwick::Animator]" (Clang):
// the type as written, namespaces dropped.
constexpr std::string_view Unqualified(std::string_view signature) {
    std::size_t start = signature.find("T = ") + 4;
    std::size_t end = start;
    int depth = 0;
    std::size_t lastScope = start;
    for (; end < signature.size(); ++end) {
        char c = signature[end];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth == 0 && (c == ';' || c == ']')) break;
        if (depth == 0 && c == ':' && end + 1 < signature.size() && signature[end + 1] == ':') {
            lastScope = end + 2;
        }
    }
    return signature.substr(lastScope, end - lastScope);
}

}  // namespace type_name_detail

// The class name of T without its namespaces ("Animator"), for messages and scene files.
template <class T>
constexpr std::string_view TypeName() {
    return type_name_detail::Unqualified(type_name_detail::Signature<T>());
}

}  // namespace tarnwick
