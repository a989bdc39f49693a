/*
 * Derives a car's display name from the name of its body template.
 */
#include "data/LevelReference.h"

#include <string_view>

#include "platform/scene/GameObject.h"

namespace tarnwick {

namespace {

constexpr std::string_view kBodySuffix = " Body";

}  // namespace

std::string LevelReference::CarName() const {
    const GameObject* body = _carTemplate.Get();
    if (body == nullptr) return "Car";
    std::string name = body->name();
    // The size test keeps a name that is nothing but the suffix from becoming empty.
    if (name.size() > kBodySuffix.size() && name.ends_with(kBodySuffix))
        name.resize(name.size() - kBodySuffix.size());
    return name;
}

}  // namespace tarnwick
