#pragma once

#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "content/FieldReader.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/GameObject.h"

namespace tarnwick {

// The one table of the component classes that scene and prefab files may name by "type": how
// to add one to an object and how to read its fields.
class ComponentTable {
public:
    struct Entry {
        Component& (*add)(GameObject& object);
        void (*read)(Component& component, const JsonValue& fields, const ContentRegistry& registry,
                     const ObjectPaths& paths);
    };

    // Every component class of the engine and the game.
    static ComponentTable Everything();

    template <class T>
    void Add() {
        entries_[std::string(TypeName<T>())] = {&AddTo<T>, &ReadFields<T>};
    }

    const Entry* Find(std::string_view name) const {
        auto found = entries_.find(name);
        return found == entries_.end() ? nullptr : &found->second;
    }

private:
    // The classes of one folder each, in ComponentTable<Group>.cpp beside this file: adding a
    // class compiles the reading, copying and remapping of all its fields, the heaviest code of
    // the table, and apart the groups compile side by side. A group's file also includes the
    // classes its fields refer to, which reading a reference casts to.
    void AddEngine();
    void AddGameplay();
    void AddEconomy();
    void AddPresentation();

    template <class T>
    static Component& AddTo(GameObject& object) {
        return object.AddComponent<T>();
    }

    // The component object in a file holds its fields beside "type" and "enabled".
    template <class T>
    static void ReadFields(Component& component, const JsonValue& fields,
                           const ContentRegistry& registry, const ObjectPaths& paths) {
        static const std::set<std::string, std::less<>> kOwnKeys = {"type", "enabled"};
        if constexpr (HasFields<T>) {
            FieldReader::Read(fields, static_cast<T&>(component), registry, &paths, kOwnKeys);
        } else {
            FieldReader(fields, registry, &paths).RefuseUnknownKeys(kOwnKeys);
        }
        // A component, like a record, may say what makes its fields unusable together.
        if constexpr (requires(const T& read) { read.Problem(); }) {
            std::string problem = static_cast<const T&>(component).Problem();
            if (!problem.empty()) fields.Fail(problem);
        }
    }

    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace tarnwick
