#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeName.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

// Clones an item template (from the prefab library) under the parent for the owner's list and
// answers the clone's Item. Without a template, or with one that has no Item, the owner's
// warning is said once and the answer is null: the list stays as it is.
template <class Item>
Item* CloneTemplate(Component& owner, const Ref<GameObject>& original, const Ref<Transform>& parent,
                    OnceWarning& warning) {
    const std::string kind(TypeName<Item>());
    const GameObject* source = original.Get();
    if (source == nullptr) {
        owner.Warn(warning, "no " + kind + " template; that list stays empty");
        return nullptr;
    }
    Scene& scene = owner.scene();
    GameObject* clone = scene.Instantiate(*source, parent.Get());
    Item* item = clone != nullptr ? clone->GetComponent<Item>() : nullptr;
    if (item == nullptr) {
        if (clone != nullptr) scene.Destroy(*clone);
        owner.Warn(warning,
                   "template " + source->name() + " has no " + kind + "; that list stays empty");
    }
    return item;
}

}  // namespace tarnwick
