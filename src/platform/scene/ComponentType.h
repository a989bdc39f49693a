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
// its authored fields and remap its references, and which engine phase it takes part in.
struct ComponentType {
    using Remap = SlotTable::Handle (*)(const void* context, const SlotTable::Handle& handle);

    std::string_view name;
    // Null for a class without a default constructor: such a component cannot be cloned.
    std::unique_ptr<Component> (*create)() = nullptr;
    void (*copyFields)(const Component& from, Component& to) = nullptr;
    void (*remapRefs)(Component& component, Remap remap, const void* context) = nullptr;
    Phase phase = Phase::None;
};

namespace component_type_detail {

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
