#pragma once

#include <string>
#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace tarnwick {

// The object at a path of names from a root of the scene ("Paint Shop/Car Base"), active or
// not, or null.
inline GameObject* AtPath(const Scene& scene, std::string_view path) {
    GameObject* found = nullptr;
    bool root = true;
    for (std::size_t from = 0; from <= path.size() && (root || found != nullptr);) {
        std::size_t slash = path.find('/', from);
        if (slash == std::string_view::npos) slash = path.size();
        const std::string_view name = path.substr(from, slash - from);
        GameObject* next = nullptr;
        if (root) {
            for (GameObject* candidate : scene.Roots())
                if (candidate->name() == name) next = candidate;
        } else {
            for (Transform* child : found->transform().children())
                if (child->gameObject().name() == name) next = &child->gameObject();
        }
        found = next;
        root = false;
        from = slash + 1;
    }
    return found;
}

}  // namespace tarnwick
