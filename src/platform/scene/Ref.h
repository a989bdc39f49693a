#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/scene/SlotTable.h"

namespace tarnwick {

class Component;
class GameObject;
class Transform;

// A reference from one component to a scene object, its transform or one of its components.
// It holds a handle, never a pointer: it resolves through the scene's slot table and is null
// from the moment its target is destroyed. Cloning a tree remaps the references that point
// inside it to the clone's own objects.
// Headers may hold a Ref to a class they only declare.
template <class T>
class Ref {
public:
    using Target = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target != nullptr ? HandleOf(*target) : SlotTable::Handle{}) {}
    Ref(T& target) : handle_(HandleOf(target)) {}
    // A reference to a component is also a reference to any of its base classes.
    template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& other)
        : handle_(other.handle()) {}

    static Ref FromHandle(SlotTable::Handle handle) {
        Ref ref;
        ref.handle_ = handle;
        return ref;
    }

    T* Get() const {
        static_assert(std::is_same_v<T, GameObject> || std::is_same_v<T, Transform> ||
                          std::is_base_of_v<Component, T>,
                      "a Ref points at a scene object, a transform or a component");
        if (handle_.table == nullptr) return nullptr;
        void* target = handle_.table->Resolve(handle_);
        if (target == nullptr) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return static_cast<GameObject*>(target);
        } else if constexpr (std::is_same_v<T, Transform>) {
            // Named through T so that GameObject need only be complete where this is used:
            // resolving a Ref<Transform> takes GameObject.h, and is then no call.
            using Object = std::conditional_t<std::is_same_v<T, Transform>, GameObject, T>;
            return &static_cast<Object*>(target)->transform();
        } else {
            return static_cast<T*>(static_cast<Component*>(target));
        }
    }

    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    const SlotTable::Handle& handle() const { return handle_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

private:
    static SlotTable::Handle HandleOf(const T& target) {
        if constexpr (std::is_same_v<T, Transform>) {
            return target.gameObject().handle();
        } else {
            return target.handle();
        }
    }

    SlotTable::Handle handle_;
};

template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

}  // namespace tarnwick
