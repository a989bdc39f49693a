#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/ComponentTable.h"
#include "content/FieldReader.h"

namespace tarnwick {

class Scene;

// Reads scene files (assets/scenes/*.json: {"objects": [...]}) and prefab files
// (assets/prefabs/*.json: one object) into a scene. An object is
//
//     {"name": "Car Base", "active": true, "position": [0, 0, 0], "rotation": [0, 90, 0],
//      "scale": [1, 1, 1], "components": [{"type": "Animator", "speed": 1}], "children": [...]}
//
// with everything but the name optional (rotation in Euler degrees). A component's fields sit
// beside its "type" (and "enabled"). A field that points at an object of the same file gives its
// path from a top-level object, "Paint Shop/Car Base", and "#Animator" picks a component of it.
// All objects exist before any field is read, so a path may name an object further down the
// file. "copies": n makes n siblings alike, named "<name> 1" to "<name> n" (a pool of trail
// markers; not a prefab's root). A malformed file is one ContentError naming the file and the
// field.
class SceneReader {
public:
    SceneReader(const ContentRegistry& registry, const ComponentTable& components)
        : registry_(registry), components_(components) {}

    void ReadScene(const std::filesystem::path& file, Scene& scene) const;
    // One scene from several files, in the order given: every object of every file exists before
    // any field is read, so a path may name an object of another file (top-level names are then
    // shared by all the files).
    void ReadScene(const std::vector<std::filesystem::path>& files, Scene& scene) const;
    void ReadScene(const std::vector<JsonValue>& files, Scene& scene) const;
    // Answers the prefab's root object.
    GameObject& ReadPrefab(const std::filesystem::path& file, Scene& library) const;
    GameObject& ReadPrefab(const JsonValue& root, Scene& library) const;

private:
    class Paths;
    struct Pending {
        Component* component;
        JsonValue fields;
    };

    std::string NameOf(const JsonValue& object) const;
    void BuildEach(const JsonValue& object, Scene& scene, Transform* parent,
                   const std::string& parentPath, Paths& paths,
                   std::vector<Pending>& pending) const;
    void BuildCopies(const JsonValue& object, Scene& scene, Transform* parent,
                     const std::string& parentPath, Paths& paths,
                     std::vector<Pending>& pending) const;
    GameObject& Build(const JsonValue& object, Scene& scene, Transform* parent,
                      const std::string& parentPath, const std::string& name, Paths& paths,
                      std::vector<Pending>& pending) const;
    void AddComponents(const JsonValue& list, GameObject& object, const std::string& path,
                       std::vector<Pending>& pending) const;
    void ReadFields(const std::vector<Pending>& pending, const Paths& paths) const;

    const ContentRegistry& registry_;
    const ComponentTable& components_;
};

}  // namespace tarnwick
