#pragma once

#include <vector>

#include "platform/scene/ComponentType.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace tarnwick {

// The class-wide instances of one runtime (the bus, the game manager, the director...): each
// class has at most one, registered when it wakes and gone the moment it is destroyed. A class
// asked for before its instance woke gets the first active one in the scene.
class InstanceRegistry {
public:
    template <class T>
    T* Get(const Scene& scene) {
        Entry& entry = EntryFor(ComponentTypeOf<T>());
        if (Component* live = entry.instance.Get()) return static_cast<T*>(live);
        T* found = scene.FindObjectOfType<T>();
        entry.instance = found;
        return found;
    }

    template <class T>
    void Set(T& instance) {
        EntryFor(ComponentTypeOf<T>()).instance = &instance;
    }

    // For a class whose first instance stays: registers the candidate unless another live one
    // is registered already, and answers whether it did.
    template <class T>
    bool Claim(T& candidate) {
        T* registered = Registered<T>();
        if (registered != nullptr && registered != &candidate) return false;
        Set(candidate);
        return true;
    }

    // The registered instance, without searching.
    template <class T>
    T* Registered() {
        return static_cast<T*>(EntryFor(ComponentTypeOf<T>()).instance.Get());
    }

private:
    struct Entry {
        const ComponentType* type;
        Ref<Component> instance;
    };

    Entry& EntryFor(const ComponentType& type) {
        for (Entry& entry : entries_) {
            if (entry.type == &type) return entry;
        }
        return entries_.emplace_back(Entry{&type, nullptr});
    }

    std::vector<Entry> entries_;
};

}  // namespace tarnwick
