/*
 * Stores and finds the prefab templates by name: an unknown name gives an empty Ref, and a name
 * already taken is refused with false.
 */
#include "content/ContentRegistry.h"

#include "platform/scene/GameObject.h"

namespace tarnwick {

Ref<GameObject> ContentRegistry::FindPrefab(std::string_view name) const {
    auto found = prefabs_.find(name);
    return found == prefabs_.end() ? Ref<GameObject>() : found->second;
}

bool ContentRegistry::AddPrefab(std::string name, GameObject& root) {
    return prefabs_.emplace(std::move(name), Ref<GameObject>(root)).second;
}

}  // namespace tarnwick
