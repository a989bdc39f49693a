/*
 * Registers pictures and prefabs by name and looks them up. A texture enters together with a
 * full-size sprite, and a lookup that misses can fill the gap through the same path, so later
 * lookups find the entry.
 */
#include "content/ContentRegistry.h"

#include "platform/scene/GameObject.h"

namespace tarnwick {

const Texture* ContentRegistry::AddPicture(const std::string& name,
                                           std::unique_ptr<Texture> texture) {
    const Texture* added = Table<Texture>().Add(name, std::move(texture));
    if (added == nullptr) return nullptr;
    // A 256 by 128 texture gives the rectangle 0, 0, 256, 128.
    Rect whole{0, 0, static_cast<float>(added->width()), static_cast<float>(added->height())};
    Table<Sprite>().Add(name, std::make_unique<Sprite>(name, added, whole));
    return added;
}

const Texture& ContentRegistry::PictureOrStandIn(const std::string& name) {
    if (const Texture* found = Find<Texture>(name)) return *found;
    // The lookup above just missed, so the name is free and the result is not null.
    return *AddPicture(name, Texture::StandIn(name));
}

Ref<GameObject> ContentRegistry::FindPrefab(std::string_view name) const {
    auto found = prefabs_.find(name);
    return found == prefabs_.end() ? Ref<GameObject>() : found->second;
}

bool ContentRegistry::AddPrefab(std::string name, GameObject& root) {
    return prefabs_.emplace(std::move(name), Ref<GameObject>(root)).second;
}

}  // namespace tarnwick
