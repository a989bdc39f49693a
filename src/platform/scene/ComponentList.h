#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

namespace tarnwick {

// The components of one frame phase, in the order they joined. Leaving leaves a hole that the
// next walk closes, so a component may leave (or others join) while the list is walked: the
// ones that joined during a walk are first visited by the next one. Walking never allocates.
class ComponentList {
public:
    // `place` says which of a component's list positions this list keeps.
    explicit ComponentList(std::size_t place) : place_(place) {}

    void Add(Component& component);
    void Remove(Component& component);

    template <class Visit>
    void Walk(Visit visit) {
        const std::size_t count = members_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Component* component = members_[i]) visit(*component);
        }
        if (holes_) Close();
    }

    // For a list that is read rather than walked (the render list): closes its holes.
    void CloseHoles() {
        if (holes_) Close();
    }

    // The members as they stand; holes are null.
    const std::vector<Component*>& members() const { return members_; }
    std::size_t size() const { return members_.size(); }

private:
    void Close();

    std::size_t place_;
    std::vector<Component*> members_;
    bool holes_ = false;
};

}  // namespace tarnwick
