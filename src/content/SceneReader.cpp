#include "content/SceneReader.h"

#include <set>

#include "content/GltfModel.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Scene.h"

namespace tarnwick {

namespace {

const std::set<std::string, std::less<>> kObjectKeys = {
    "name",       "active",   "position", "rotation", "scale",
    "components", "children", "copies",   "model",    "node"};
constexpr int kMostCopies = 10000;

std::string Join(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

}  // namespace

// Every object of one file by its path; a path that two siblings share names neither.
class SceneReader::Paths : public ObjectPaths {
public:
    void Add(const std::string& path, GameObject& object) {
        auto [it, added] = objects_.emplace(path, &object);
        if (!added) it->second = nullptr;
    }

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

    // The object a model's node made at the path, which a child entry of that name extends.
    GameObject* FromModel(const std::string& path) const {
        auto found = fromModel_.find(path);
        return found == fromModel_.end() ? nullptr : found->second;
    }
    void AddFromModel(const std::string& path, GameObject& object) {
        Add(path, object);
        fromModel_.emplace(path, &object);
    }

private:
    std::map<std::string, GameObject*, std::less<>> objects_;
    std::map<std::string, GameObject*, std::less<>> fromModel_;
};

void SceneReader::ReadScene(const std::filesystem::path& file, Scene& scene) const {
    ReadScene(std::vector<std::filesystem::path>{file}, scene);
}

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
    ReadFields(pending, paths);
}

GameObject& SceneReader::ReadPrefab(const std::filesystem::path& file, Scene& library) const {
    return ReadPrefab(JsonValue::Load(file), library);
}

GameObject& SceneReader::ReadPrefab(const JsonValue& root, Scene& library) const {
    if (root.IsObject() && root.Has("copies")) root["copies"].Fail("a prefab is one object");
    Paths paths;
    std::vector<Pending> pending;
    GameObject& prefab = Build(root, library, nullptr, "", NameOf(root), paths, pending);
    ReadFields(pending, paths);
    return prefab;
}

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
    for (int i = 1; i <= copies; ++i)
        Build(object, scene, parent, parentPath, name + " " + std::to_string(i), paths, pending);
}

GameObject& SceneReader::Build(const JsonValue& object, Scene& scene, Transform* parent,
                               const std::string& parentPath, const std::string& name, Paths& paths,
                               std::vector<Pending>& pending) const {
    const std::string path = Join(parentPath, name);
    // A child entry named like an object its parent's model node made adds to that object.
    GameObject* made = paths.FromModel(path);
    GameObject& built = made != nullptr ? *made : scene.CreateObject(name, parent);
    if (made == nullptr) paths.Add(path, built);
    Transform& transform = built.transform();
    ContentErrors& errors = registry_.errors();
    if (object.Has("model")) errors.Try([&] { BuildModel(object, built, scene, path, paths); });
    errors.Try([&] {
        if (made == nullptr || object.Has("position"))
            transform.SetLocalPosition(object.Vec3("position", transform.localPosition()));
    });
    errors.Try([&] {
        if (object.Has("rotation"))
            transform.SetLocalEulerAngles(object.Vec3("rotation", Vector3::zero));
    });
    errors.Try([&] {
        if (made == nullptr || object.Has("scale"))
            transform.SetLocalScale(object.Vec3("scale", transform.localScale()));
    });
    if (object.Has("components")) AddComponents(object["components"], built, path, pending);
    if (object.Has("children")) {
        for (const JsonValue& child : object["children"].Items())
            BuildEach(child, scene, &transform, path, paths, pending);
    }
    // Last, so that the whole subtree is in place before it is switched off.
    if (!object.Bool("active", true)) built.SetActive(false);
    return built;
}

// "model": "@models/Hatchback", "node": "Body": the object takes the node's pose and renderer,
// and the nodes below it become its children, named as in the model.
void SceneReader::BuildModel(const JsonValue& object, GameObject& built, Scene& scene,
                             const std::string& path, Paths& paths) const {
    std::string modelName = object["model"].String();
    if (modelName.starts_with("@models/")) modelName.erase(0, 8);
    const GltfModel* model = registry_.Find<GltfModel>(modelName);
    if (model == nullptr) object["model"].Fail("no model named " + Quoted(modelName));
    const std::string nodeName = object["node"].String();
    const int node = model->Find(nodeName);
    if (node < 0) object["node"].Fail(Quoted(modelName) + " has no node " + Quoted(nodeName));
    MakeNode(object["model"], *model, node, built, scene, path, paths);
}

void SceneReader::MakeNode(const JsonValue& where, const GltfModel& model, int index,
                           GameObject& object, Scene& scene, const std::string& path,
                           Paths& paths) const {
    const GltfModel::Node& node = model.nodes[static_cast<std::size_t>(index)];
    Transform& transform = object.transform();
    transform.SetLocalPosition(node.position);
    transform.SetLocalRotation(node.rotation);
    transform.SetLocalScale(node.scale);
    if (node.mesh != nullptr) {
        registry_.errors().Try([&] {
            Material* material = registry_.Find<Material>(node.material);
            if (material == nullptr) {
                where.Fail(model.file + ": node " + Quoted(node.name) + " is drawn with " +
                           Quoted(node.material) +
                           ", which is no material of content/materials.json");
            }
            auto draw = [&](auto& renderer) {
                renderer.mesh = node.mesh;
                renderer.sharedMaterials = {material};
            };
            if (node.skinned) {
                draw(object.AddComponent<SkinnedMeshRenderer>());
            } else {
                draw(object.AddComponent<MeshRenderer>());
            }
        });
    }
    for (int child : node.children) {
        const std::string& name = model.nodes[static_cast<std::size_t>(child)].name;
        const std::string childPath = Join(path, name);
        GameObject& made = scene.CreateObject(name, &transform);
        paths.AddFromModel(childPath, made);
        MakeNode(where, model, child, made, scene, childPath, paths);
    }
}

void SceneReader::AddComponents(const JsonValue& list, GameObject& object, const std::string& path,
                                std::vector<Pending>& pending) const {
    for (const JsonValue& fields : list.Items()) {
        registry_.errors().Try([&] {
            std::string type = fields["type"].String();
            const ComponentTable::Entry* entry = components_.Find(type);
            if (entry == nullptr) fields["type"].Fail("no component type named " + Quoted(type));
            Component& component = entry->add(object);
            if (!fields.Bool("enabled", true)) component.SetEnabled(false);
            pending.push_back({&component, fields.At(path + "#" + type)});
        });
    }
}

void SceneReader::ReadFields(const std::vector<Pending>& pending, const Paths& paths) const {
    for (const Pending& each : pending) {
        const ComponentTable::Entry* entry = components_.Find(each.component->type().name);
        registry_.errors().Try(
            [&] { entry->read(*each.component, each.fields, registry_, paths); });
    }
}

}  // namespace tarnwick
