/*
 * Keeps components in joining order, each one storing its own index, so that joining and leaving
 * need no search; Close packs the list and renumbers its members.
 */
#include "platform/scene/ComponentList.h"

namespace tarnwick {

void ComponentList::Add(Component& component) {
    uint32_t& index = component.listed_[place_];
    if (index != Component::kNotListed) return;
    index = static_cast<uint32_t>(members_.size());
    members_.push_back(&component);
}

void ComponentList::Remove(Component& component) {
    uint32_t& index = component.listed_[place_];
    if (index == Component::kNotListed) return;
    members_[index] = nullptr;
    index = Component::kNotListed;
    holes_ = true;
}

void ComponentList::Close() {
    std::size_t kept = 0;
    // Packing in place is sound because kept never passes the read position: A, null, C becomes A,
    // C.
    for (Component* component : members_) {
        if (component == nullptr) continue;
        component->listed_[place_] = static_cast<uint32_t>(kept);
        members_[kept++] = component;
    }
    members_.resize(kept);
    holes_ = false;
}

}  // namespace tarnwick
