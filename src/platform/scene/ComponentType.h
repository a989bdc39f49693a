#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/scene/Fields.h"
#include "platform/scene/Phase.h"
#include "platform/scene/TypeName.h"

namespace tarnwick {

class Component;

// What the engine knows of a component class: its name, how to make a fresh one, how to copy
// its authored fields and remap its references, which engine phase it takes part in, and the
// methods that scene files may name (a button's click listeners).
struct ComponentType {
    using Remap = SlotTable::Handle (*)(const void* context, const SlotTable::Handle& handle);

    std::string_view name;
    // Null for a class without a default constructor: such a component cannot be cloned.
    std::unique_ptr<Component> (*create)() = nullptr;
    void (*copyFields)(const Component& from, Component& to) = nullptr;
    void (*remapRefs)(Component& component, Remap remap, const void* context) = nullptr;
    // Calls the named method of the class's method list on the component and answers whether
    // the class lists it; with a null component it only answers.
    bool (*callMethod)(Component* component, std::string_view method) = nullptr;
    Phase phase = Phase::None;
};

// A class lets scene files name its methods (without arguments) by listing them once:
//
//     template <class V> static void Methods(V& v) { v("OpenShop", &GaragesDisplay::OpenShop); }
//
// A derived class that lists its own calls its base's Methods first.
struct MethodProbe {
    template <class C>
    void operator()(std::string_view, void (C::*)()) {}
};

template <class T>
concept HasMethods = requires(MethodProbe& probe) {
    T::Methods(probe);
};

namespace component_type_detail {

// Finds one method of T's list by name and, given a component, calls it.
template <class T>
struct MethodCaller {
    T* target;
    std::string_view wanted;
    bool found = false;

    template <class C>
    void operator()(std::string_view name, void (C::*method)()) {
        if (found || name != wanted) return;
        found = true;
        if (target != nullptr) (target->*method)();
    }
};

template <class T>
bool CallMethod(Component* component, std::string_view method) {
    if constexpr (HasMethods<T>) {
        MethodCaller<T> caller{static_cast<T*>(component), method};
        T::Methods(caller);
        return caller.found;
    } else {
        return false;
    }
}

template <class T>
constexpr Phase PhaseOf() {
    if constexpr (requires { T::kPhase; }) {
        return T::kPhase;
    } else {
        return Phase::None;
    }
}

template <class T>
std::unique_ptr<Component> Create() {
    return std::make_unique<T>();
}

template <class T>
void CopyFields(const Component& from, Component& to) {
    if constexpr (HasFields<T>) FieldCopier::Copy(static_cast<const T&>(from), static_cast<T&>(to));
}

template <class T>
void RemapRefs(Component& component, ComponentType::Remap remap, const void* context) {
    if constexpr (HasFields<T>) {
        auto replace = [&](const SlotTable::Handle& handle) { return remap(context, handle); };
        RefVisitor visitor(replace);
        static_cast<T&>(component).Fields(visitor);
    }
}

template <class T>
constexpr ComponentType Make() {
    ComponentType type;
    type.name = TypeName<T>();
    if constexpr (std::is_default_constructible_v<T>) type.create = &Create<T>;
    type.copyFields = &CopyFields<T>;
    type.remapRefs = &RemapRefs<T>;
    type.callMethod = &CallMethod<T>;
    type.phase = PhaseOf<T>();
    return type;
}

template <class T>
inline const ComponentType kType = Make<T>();

}  // namespace component_type_detail

template <class T>
const ComponentType& ComponentTypeOf() {
    return component_type_detail::kType<T>;
}

}  // namespace tarnwick
