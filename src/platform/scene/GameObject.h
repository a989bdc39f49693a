#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/SlotTable.h"
#include "platform/scene/Transform.h"

namespace tarnwick {

class Scene;

// A scene object: a name, its own active flag, a transform and its components.
// It is active in the hierarchy when its own flag and every parent's are set.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    Scene& scene() const { return *scene_; }
    const SlotTable::Handle& handle() const { return handle_; }
    // Counts up as its scene makes objects: root objects stand in this order in the hierarchy.
    uint64_t creationOrder() const { return creationOrder_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;

    // This object and its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    std::size_t componentCount() const { return components_.size(); }
    Component& GetComponentAt(std::size_t index) const { return *components_.at(index); }

private:
    friend class Scene;
    friend class Transform;

    Component& Attach(std::unique_ptr<Component> component, const ComponentType& type);
    // Brings the cached hierarchy flag of this subtree up to date and runs the hooks.
    void RefreshActivation();
    void MarkDestroyed();

    template <class T>
    void Collect(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

    Scene* scene_;
    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    uint64_t creationOrder_ = 0;
    SlotTable::Handle handle_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(
        Attach(std::make_unique<T>(std::forward<Args>(args)...), ComponentTypeOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    Collect(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    Collect(found, includeInactive, false);
    return found;
}

template <class T>
void GameObject::Collect(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return;
    for (const auto& each : components_) {
        if (auto* component = dynamic_cast<T*>(each.get())) {
            found.push_back(component);
            if (firstOnly) return;
        }
    }
    for (const Transform* child : transform_.children()) {
        child->gameObject().Collect(found, includeInactive, firstOnly);
        if (firstOnly && !found.empty()) return;
    }
}

}  // namespace tarnwick
