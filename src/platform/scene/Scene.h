#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"

namespace tarnwick {

class Runtime;

// Owns every scene object. Objects created before Load wait for it to receive their
// Awake and OnEnable; after Load, activation runs the hooks at once.
class Scene {
public:
    explicit Scene(Runtime& runtime) : runtime_(&runtime) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Runtime& runtime() const { return *runtime_; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Clones the object, its components and its descendants under the parent.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    // The object leaves its parent at once; its memory is freed at the end of the frame.
    void Destroy(GameObject& object);

    // Every object present and active gets Awake and OnEnable, before any Start.
    void Load();
    bool loaded() const { return loaded_; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    GameObject* Find(std::string_view name) const;

    // Frees the objects destroyed since the last call.
    void CollectGarbage();
    // Destroys every object (at shutdown).
    void Clear();

private:
    GameObject& CloneTree(const GameObject& original, Transform* parent);

    Runtime* runtime_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : objects_) {
        if (object->destroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (object->destroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
        if (T* component = object->GetComponent<T>()) found.push_back(component);
    }
    return found;
}

}  // namespace tarnwick
