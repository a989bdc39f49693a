#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/SlotTable.h"

namespace tarnwick {

class Runtime;

// Owns every scene object. Objects created before Load wait for it to receive their
// Awake and OnEnable; after Load, activation runs the hooks at once. A scene that is never
// loaded (the prefab library) holds templates: their hooks never run.
class Scene {
public:
    explicit Scene(Runtime& runtime) : runtime_(&runtime) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Runtime& runtime() const { return *runtime_; }
    SlotTable& slots() { return slots_; }
    const SlotTable& slots() const { return slots_; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Clones the object (of this scene or another, such as the prefab library), its components
    // and its descendants under the parent. The clone's components start fresh with the
    // original's authored fields; references into the original tree point into the clone.
    // Its hooks run once the whole tree exists. Cloning a tree under itself is refused with
    // a warning and answers null.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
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
    // The root objects, in the order they were made.
    std::vector<GameObject*> Roots() const;

    // Frees the objects destroyed since the last call.
    void CollectGarbage();
    // Destroys every object (at shutdown).
    void Clear();

    std::size_t objectCount() const { return objects_.size(); }

    // Moves on whenever an object changes parent or name, so that whoever resolved paths of
    // names through the tree (an animator's bindings) knows to resolve them again.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void NoteHierarchyChange() { ++hierarchyVersion_; }

private:
    class CloneMap;

    // A new object at the end of the scene's list, numbered in creation order.
    GameObject& MakeObject(std::string name);
    GameObject& CloneTree(const GameObject& original, Transform* parent, CloneMap& map);

    Runtime* runtime_;
    bool loaded_ = false;
    bool holdsDestroyed_ = false;
    uint64_t hierarchyVersion_ = 0;
    uint64_t nextCreationOrder_ = 0;
    // Declared first so that it outlives the objects that release their slots into it.
    SlotTable slots_;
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
