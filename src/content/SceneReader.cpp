/*
 * Builds scene objects from JSON in two passes. The first creates each object with its transform,
 * components and children, notes its path in Paths and queues every component with its JSON in a
 * pending list. The second, ReadFields, walks that list and fills in the component fields, looking
 * up references through Paths. Paths and the list live for one read and are shared by all the
 * files of a scene, so a reference can reach forward in a file or across files.
 */
#include "content/SceneReader.h"

#include <set>

#include "platform/scene/Scene.h"

namespace tarnwick {

namespace {

const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "active", "position", "rotation", "scale", "components", "children", "copies"};
// Bounds one list entry, not the total: 100 copies that each hold a child with 100 copies make
// 10000 children.
constexpr int kMostCopies = 10000;

// A top-level object has an empty parent path and gets no leading slash: "" and "Paint Shop" give
// "Paint Shop", which with "Car Base" gives "Paint Shop/Car Base".
std::string Join(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

}  // namespace

// Every object of one file by its path; a path that two siblings share names neither.
class SceneReader::Paths : public ObjectPaths {
public:
    // A second object on the same path turns the entry to null instead of replacing it, and a
    // third leaves it null. Keeping the entry lets Find tell an ambiguous path from an unknown
    // one.
    void Add(const std::string& path, GameObject& object) {
        auto [it, added] = objects_.emplace(path, &object);
        if (!added) it->second = nullptr;
    }

    // Answers null for both an unknown and an ambiguous path, with the reason in `problem`; on
    // success `problem` is left untouched.
    GameObject* Find(std::string_view path, std::string& problem) const override {
        auto found = objects_.find(path);
        if (found == objects_.end()) {
            problem = "no object " + Quoted(path) + " in this file";
            return nullptr;
        }
        if (found->second == nullptr) {
            problem = Quoted(path) + " names more than one object";
        }
        return found->second;
    }

private:
    // The pointers are borrowed from the scene. The transparent comparison lets Find search by
    // string_view without building a string.
    std::map<std::string, GameObject*, std::less<>> objects_;
};

void SceneReader::ReadScene(const std::filesystem::path& file, Scene& scene) const {
    ReadScene(std::vector<std::filesystem::path>{file}, scene);
}

// Loads every file before building anything, so a Load that throws leaves the scene without a
// half-read set of objects.
void SceneReader::ReadScene(const std::vector<std::filesystem::path>& files, Scene& scene) const {
    std::vector<JsonValue> roots;
    for (const std::filesystem::path& file : files)
        roots.push_back(JsonValue::Load(file));
    ReadScene(roots, scene);
}

void SceneReader::ReadScene(const std::vector<JsonValue>& files, Scene& scene) const {
    Paths paths;
    std::vector<Pending> pending;
    for (const JsonValue& root : files) {
        registry_.errors().Try([&] {
            FieldReader(root, registry_).RefuseUnknownKeys({"objects"});
            for (const JsonValue& object : root["objects"].Items())
                BuildEach(object, scene, nullptr, "", paths, pending);
        });
    }
    // Must stay after the loop: run per file, it would miss objects that a later file creates.
    ReadFields(pending, paths);
}

GameObject& SceneReader::ReadPrefab(const std::filesystem::path& file, Scene& library) const {
    return ReadPrefab(JsonValue::Load(file), library);
}

GameObject& SceneReader::ReadPrefab(const JsonValue& root, Scene& library) const {
    // NameOf accepts the "copies" key and Build ignores it, so without this check a prefab's
    // "copies" would pass unnoticed.
    if (root.IsObject() && root.Has("copies")) root["copies"].Fail("a prefab is one object");
    Paths paths;
    std::vector<Pending> pending;
    // The root is built outside any Try, unlike a scene's objects: if its name is refused there is
    // no object to answer, so the failure goes to the caller.
    GameObject& prefab = Build(root, library, nullptr, "", NameOf(root), paths, pending);
    ReadFields(pending, paths);
    return prefab;
}

// Checks the object's keys as well as its name. '/' separates the steps of a path and '#' picks a
// component, so a name holding either could not be referred to clearly.
std::string SceneReader::NameOf(const JsonValue& object) const {
    FieldReader(object, registry_).RefuseUnknownKeys(kObjectKeys);
    std::string name = object["name"].String();
    if (name.empty() || name.find_first_of("/#") != std::string::npos) {
        object["name"].Fail("must be a non-empty name without '/' or '#'");
    }
    return name;
}

// An object of a list, or with "copies": n, n siblings named "<name> 1" to "<name> n" (trail
// markers, pools of effects) made from it alike.
void SceneReader::BuildEach(const JsonValue& object, Scene& scene, Transform* parent,
                            const std::string& parentPath, Paths& paths,
                            std::vector<Pending>& pending) const {
    registry_.errors().Try([&] { BuildCopies(object, scene, parent, parentPath, paths, pending); });
}

void SceneReader::BuildCopies(const JsonValue& object, Scene& scene, Transform* parent,
                              const std::string& parentPath, Paths& paths,
                              std::vector<Pending>& pending) const {
    const std::string name = NameOf(object);
    if (!object.Has("copies")) {
        Build(object, scene, parent, parentPath, name, paths, pending);
        return;
    }
    const int copies = object["copies"].Int();
    if (copies < 1 || copies > kMostCopies) {
        object["copies"].Fail("must be 1 to " + std::to_string(kMostCopies));
    }
    // Even a single copy is numbered: "Marker" with "copies": 1 becomes "Marker 1", and paths must
    // use that name. Each pass builds the whole subtree again from the same JSON.
    for (int i = 1; i <= copies; ++i)
        Build(object, scene, parent, parentPath, name + " " + std::to_string(i), paths, pending);
}

GameObject& SceneReader::Build(const JsonValue& object, Scene& scene, Transform* parent,
                               const std::string& parentPath, const std::string& name, Paths& paths,
                               std::vector<Pending>& pending) const {
    const std::string path = Join(parentPath, name);
    GameObject& built = scene.CreateObject(name, parent);
    paths.Add(path, built);
    Transform& transform = built.transform();
    ContentErrors& errors = registry_.errors();
    // Position, rotation and scale each get their own Try, so a complaint about one is kept apart
    // from the other two.
    errors.Try([&] { transform.SetLocalPosition(object.Vec3("position", Vector3::zero)); });
    errors.Try([&] { transform.SetLocalEulerAngles(object.Vec3("rotation", Vector3::zero)); });
    errors.Try([&] { transform.SetLocalScale(object.Vec3("scale", Vector3::one)); });
    if (object.Has("components")) AddComponents(object["components"], built, path, pending);
    if (object.Has("children")) {
        for (const JsonValue& child : object["children"].Items())
            BuildEach(child, scene, &transform, path, paths, pending);
    }
    // Last, so that the whole subtree is in place before it is switched off.
    if (!object.Bool("active", true)) built.SetActive(false);
    return built;
}

void SceneReader::AddComponents(const JsonValue& list, GameObject& object, const std::string& path,
                                std::vector<Pending>& pending) const {
    for (const JsonValue& fields : list.Items()) {
        registry_.errors().Try([&] {
            std::string type = fields["type"].String();
            const ComponentTable::Entry* entry = components_.Find(type);
            // Checked before anything is added, so an unknown type leaves no component behind.
            if (entry == nullptr) fields["type"].Fail("no component type named " + Quoted(type));
            Component& component = entry->add(object);
            if (!fields.Bool("enabled", true)) component.SetEnabled(false);
            // Only queued here, since the objects its fields point at may not exist yet. The new
            // label makes later complaints name the object's path and the component type.
            pending.push_back({&component, fields.At(path + "#" + type)});
        });
    }
}

// Runs in the order of queueing: an object's own components in list order, then those of its
// children.
void SceneReader::ReadFields(const std::vector<Pending>& pending, const Paths& paths) const {
    for (const Pending& each : pending) {
        // Searches by the component's own type name, which must therefore be the name its table
        // entry is found under.
        const ComponentTable::Entry* entry = components_.Find(each.component->type().name);
        registry_.errors().Try(
            [&] { entry->read(*each.component, each.fields, registry_, paths); });
    }
}

}  // namespace tarnwick
