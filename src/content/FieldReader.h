#pragma once

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "content/ContentError.h"
#include "content/ContentRegistry.h"
#include "content/JsonValue.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

// What a field value may name besides data assets: objects of the file being read, by path
// ("Paint Shop/Car Base", with "#Animator" to pick a component of it). A data file has none.
class ObjectPaths {
public:
    virtual ~ObjectPaths() = default;
    // The object at the path, or null with `problem` set.
    virtual GameObject* Find(std::string_view path, std::string& problem) const = 0;
};

// Reads the fields a class lists (see Fields.h) from one JSON object. Every key of the object
// must be a listed field; absent fields keep their defaults unless Required. Values name data
// assets as "@kind/name" (or just "name" where the field's type fixes the kind) and objects of
// the same file by path. Each complaint is one line naming the file and the field.
class FieldReader {
public:
    FieldReader(const JsonValue& object, const ContentRegistry& registry,
                const ObjectPaths* paths = nullptr)
        : object_(object), registry_(registry), paths_(paths) {
        if (!object_.IsObject()) object_.Fail("expected an object");
    }

    // Reads every field of the record and refuses keys it does not list (besides `ignored`).
    template <class T>
    static void Read(const JsonValue& object, T& record, const ContentRegistry& registry,
                     const ObjectPaths* paths = nullptr,
                     const std::set<std::string, std::less<>>& ignored = {}) {
        FieldReader reader(object, registry, paths);
        record.Fields(reader);
        reader.RefuseUnknownKeys(ignored);
    }

    template <class F, class... Options>
    void operator()(std::string_view name, F& field, const Options&... options) {
        listed_.emplace(name);
        std::string key(name);
        ContentErrors& errors = registry_.errors();
        if (!object_.Has(key)) {
            if ((std::is_same_v<Options, Required> || ...)) {
                errors.Try([&] { object_[key]; });  // complains: missing
            }
            return;
        }
        JsonValue value = object_[key];
        auto read = [&] {
            ReadValue(value, field);
            (Check(value, field, options), ...);
        };
        if constexpr (std::is_copy_assignable_v<F>) {
            if (!errors.collecting()) return read();
            // A field that fails keeps what it held, so nothing out of range is left in it.
            F before = field;
            if (!errors.Try(read)) field = std::move(before);
        } else {
            errors.Try(read);
        }
    }

    void RefuseUnknownKeys(const std::set<std::string, std::less<>>& ignored) const {
        for (const std::string& key : object_.Keys()) {
            if (!listed_.contains(key) && !ignored.contains(key)) {
                registry_.errors().Try([&] { object_[key].Fail("is not a field here"); });
            }
        }
    }

private:
    template <class F>
    void ReadValue(const JsonValue& value, F& field) {
        if constexpr (std::is_same_v<F, bool>) {
            field = value.Bool();
        } else if constexpr (std::is_same_v<F, float>) {
            field = value.Float();
        } else if constexpr (std::is_same_v<F, double>) {
            field = value.Float();
        } else if constexpr (std::is_integral_v<F>) {
            field = static_cast<F>(value.Int());
        } else if constexpr (std::is_enum_v<F>) {
            field = static_cast<F>(value.Int());
        } else if constexpr (std::is_same_v<F, std::string>) {
            field = value.String();
        } else if constexpr (std::is_same_v<F, Vector2>) {
            field = value.Vec2();
        } else if constexpr (std::is_same_v<F, Vector3>) {
            field = value.Vec3();
        } else if constexpr (std::is_same_v<F, Vector4>) {
            field = value.Vec4();
        } else if constexpr (std::is_same_v<F, Color>) {
            field = value.Colour();
        } else if constexpr (std::is_same_v<F, Quaternion>) {
            field = Quaternion::Euler(value.Vec3());  // written as Euler angles in degrees
        } else if constexpr (std::is_pointer_v<F>) {
            field = Asset<std::remove_pointer_t<F>>(value);
        } else if constexpr (std::is_same_v<F, std::shared_ptr<const AudioClip>>) {
            const AudioClip* clip = SoundAsset(value);
            field =
                clip ? std::shared_ptr<const AudioClip>(std::shared_ptr<void>(), clip) : nullptr;
        } else if constexpr (kIsRef<F>) {
            field = ReadRef<typename F::Target>(value);
        } else if constexpr (kIsVector<F>) {
            field.clear();
            for (const JsonValue& item : value.Items()) {
                field.emplace_back();
                if (!registry_.errors().Try([&] { ReadValue(item, field.back()); })) {
                    field.pop_back();  // a faulty entry is left out
                }
            }
        } else if constexpr (HasFields<F>) {
            Read(value, field, registry_, paths_);
            if constexpr (requires { field.Problem(); }) {
                if (std::string problem = field.Problem(); !problem.empty()) value.Fail(problem);
            }
        } else {
            static_assert(sizeof(F) == 0, "content files cannot hold a field of this type");
        }
    }

    template <class F>
    void Check(const JsonValue& value, const F& field, const Range& range) {
        if constexpr (kIsVector<F>) {
            // On a list the range holds for every entry. A list read past its faults has left
            // out the entries that did not read (each named already): they are passed over.
            const std::vector<JsonValue> items = value.Items();
            const bool whole = items.size() == field.size();
            std::size_t i = 0;
            for (const JsonValue& item : items) {
                if (!whole && !Reads<typename F::value_type>(item)) continue;
                if (i < field.size()) Check(item, field[i++], range);
            }
        } else if constexpr (std::is_arithmetic_v<F> || std::is_enum_v<F>) {
            // An enumeration is checked as written, before it was narrowed to its type.
            double number = 0.0;
            if constexpr (std::is_enum_v<F>) {
                number = value.Int();
            } else {
                number = static_cast<double>(field);
            }
            if (!(number >= range.min && number <= range.max)) {
                value.Fail("must be " + Number(range.min) + " to " + Number(range.max));
            }
        }
    }
    // Whether the entry reads as a value of the type, said without a complaint.
    template <class E>
    bool Reads(const JsonValue& item) {
        try {
            E probe{};
            ReadValue(item, probe);
            return true;
        } catch (const ContentError&) {
            return false;
        }
    }

    template <class F>
    static void Check(const JsonValue& value, const F& field, const NotEmpty&) {
        if constexpr (requires { field.empty(); }) {
            if (field.empty()) value.Fail("needs at least one entry");
        }
    }
    template <class F>
    static void Check(const JsonValue&, const F&, const Required&) {}

    static std::string Number(double number) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", number);
        return text;
    }

    // A sound with no file under sounds/ is said, and the field holds none: the game plays on
    // with that sound silent.
    const AudioClip* SoundAsset(const JsonValue& value) const {
        if (value.IsNull()) return nullptr;
        std::string name = value.String();
        if (name.starts_with("@sounds/")) name.erase(0, 8);
        if (name.starts_with("@") || registry_.Find<AudioClip>(name) != nullptr) {
            return Asset<const AudioClip>(value);
        }
        registry_.errors().Warn(value.Complaint("no sound named " + Quoted(name) + " (sounds/" +
                                                name + ".wav); it stays silent"));
        return nullptr;
    }

public:
    // The picture a file names, or, when there is no such picture, the stand-in that shows in
    // its place, with one warning naming the file the picture was looked for in.
    static const Texture& Picture(const JsonValue& value, const std::string& name,
                                  ContentRegistry& registry) {
        if (registry.Find<Texture>(name) == nullptr && registry.Find<Sprite>(name) == nullptr) {
            registry.errors().Warn(value.Complaint("no picture named " + Quoted(name) +
                                                   " (textures/" + name +
                                                   ".png); a stand-in shows in its place"));
        }
        return registry.PictureOrStandIn(name);
    }

private:
    // "@kind/name", "@kind" for a one-of-a-kind asset, or a bare "name"; null is none.
    template <class T>
    T* Asset(const JsonValue& value) const {
        using U = std::remove_const_t<T>;
        constexpr ContentRegistry::Kind kind = ContentRegistry::KindOf<U>();
        static_assert(!kind.name.empty(), "content files cannot name an asset of this type");
        if (value.IsNull()) return nullptr;
        std::string name = value.String();
        const std::string prefix = std::string("@").append(kind.name);
        if constexpr (kIsSingleAsset<U>) {
            if (name != prefix) value.Fail("expected " + prefix);
            return &const_cast<ContentRegistry&>(registry_).Single<U>();
        } else {
            if (name.starts_with(prefix + "/")) {
                name.erase(0, prefix.size() + 1);
            } else if (name.starts_with("@")) {
                value.Fail("expected " + std::string(kind.noun) + " (" + prefix + "/name)");
            }
            T* found = registry_.Find<U>(name);
            if constexpr (std::is_same_v<T, const Texture> || std::is_same_v<T, const Sprite>) {
                if (found == nullptr) {
                    ContentRegistry& registry = const_cast<ContentRegistry&>(registry_);
                    Picture(value, name, registry);
                    found = registry.Find<U>(name);
                }
            }
            if (found == nullptr)
                value.Fail("no " + std::string(kind.noun) + " named " + Quoted(name));
            return found;
        }
    }

    template <class T>
    Ref<T> ReadRef(const JsonValue& value) const {
        if (value.IsNull()) return {};
        std::string text = value.String();
        std::string_view path = text;
        std::string_view component;
        if (std::size_t hash = path.find('#'); hash != std::string_view::npos) {
            component = path.substr(hash + 1);
            path = path.substr(0, hash);
        }
        GameObject* object = FindObject(value, path);
        if constexpr (std::is_same_v<T, GameObject>) {
            if (!component.empty()) value.Fail("names a component where an object is wanted");
            return object;
        } else if constexpr (std::is_same_v<T, Transform>) {
            if (!component.empty()) value.Fail("names a component where a transform is wanted");
            return &object->transform();
        } else {
            for (std::size_t i = 0; i < object->componentCount(); ++i) {
                Component& candidate = object->GetComponentAt(i);
                auto* typed = dynamic_cast<T*>(&candidate);
                if (typed != nullptr && (component.empty() || candidate.type().name == component)) {
                    return typed;
                }
            }
            value.Fail(Quoted(path) + " has no " +
                       std::string(component.empty() ? TypeName<T>() : component));
        }
    }

    GameObject* FindObject(const JsonValue& value, std::string_view path) const {
        if (path.starts_with("@prefabs/")) {
            Ref<GameObject> prefab = registry_.FindPrefab(path.substr(9));
            if (!prefab) value.Fail("no prefab named " + Quoted(path.substr(9)));
            return prefab.Get();
        }
        if (paths_ == nullptr) value.Fail("cannot name a scene object here");
        std::string problem;
        GameObject* object = paths_->Find(path, problem);
        if (object == nullptr) value.Fail(problem);
        return object;
    }

    const JsonValue& object_;
    const ContentRegistry& registry_;
    const ObjectPaths* paths_;
    std::set<std::string, std::less<>> listed_;
};

// The "name" of one entry of a list of named items: not empty, and not given to an earlier entry
// of the list (`seen` holds those).
inline std::string UniqueEntryName(const JsonValue& entry, std::set<std::string>& seen) {
    std::string name = entry["name"].String();
    if (name.empty()) entry["name"].Fail("must not be empty");
    if (!seen.insert(name).second) entry["name"].Fail(Quoted(name) + " is named twice");
    return name;
}

}  // namespace tarnwick
