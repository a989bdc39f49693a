/*
 * Owns the scene's objects in creation order and takes them from building through loading and
 * cloning to freeing. Cloning builds an inactive copy of the whole tree while recording which
 * handle stands for which, then copies fields, redirects inner references and activates the root
 * last. Destroying only marks objects and sets a flag; their memory goes in CollectGarbage, so
 * pointers held during a frame stay usable until then. Hooks may add objects at many points, hence
 * the loops by index.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"

namespace tarnwick {

// Which clone stands for which original: objects and components, by the original's handle.
class Scene::CloneMap {
public:
    void Add(const SlotTable::Handle& original, const SlotTable::Handle& clone) {
        clones_[Key(original)] = {original.generation, clone};
    }

    SlotTable::Handle Replace(const SlotTable::Handle& handle) const {
        auto found = clones_.find(Key(handle));
        // The key is the slot alone, so the generation must match too: if slot 7 was recorded at
        // generation 3, a stale handle to slot 7 at generation 2 is returned unchanged.
        if (found == clones_.end() || found->second.generation != handle.generation) return handle;
        return found->second.clone;
    }

    // Cloned components beside their originals, in tree order.
    std::vector<std::pair<const Component*, Component*>> components;

private:
    struct Entry {
        uint32_t generation;
        SlotTable::Handle clone;
    };

    static uint64_t Key(const SlotTable::Handle& handle) {
        // Handles of one original tree all come from one table.
        return handle.slot;
    }

    std::unordered_map<uint64_t, Entry> clones_;
};

Scene::~Scene() {
    Clear();
}

GameObject& Scene::MakeObject(std::string name) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    object.creationOrder_ = nextCreationOrder_++;
    return object;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    GameObject& object = MakeObject(std::move(name));
    if (parent != nullptr) object.transform().SetParent(parent, false);
    return object;
}

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
    // CloneTree attaches the clone to its parent before walking the original's children, so a
    // parent inside the original would make that walk meet the clone itself.
    if (parent != nullptr &&
        (parent == &original.transform() || parent->IsChildOf(original.transform()))) {
        runtime_->platform().log.Warning("Cannot clone " + original.name() + " under itself");
        return nullptr;
    }
    CloneMap map;
    GameObject& clone = CloneTree(original, parent, map);
    const SlotTable* originalTable = &original.scene().slots();
    auto remap = [](const void* context, const SlotTable::Handle& handle) {
        const auto& [table, clones] =
            *static_cast<const std::pair<const SlotTable*, const CloneMap*>*>(context);
        // Slot numbers mean something only within one table; a handle from another table is kept
        // rather than matched by a chance equal slot.
        return handle.table == table ? clones->Replace(handle) : handle;
    };
    std::pair<const SlotTable*, const CloneMap*> context{originalTable, &map};
    for (auto& [from, to] : map.components) {
        // Fields must be copied before remapping: the copy brings over handles into the original
        // tree, and remapRefs then swaps those for the clone's own.
        from->type().copyFields(*from, *to);
        to->enabled_ = from->enabled_;
        to->type().remapRefs(*to, remap, &context);
    }
    // The whole tree exists before any of its hooks run.
    clone.SetActive(original.activeSelf());
    return &clone;
}

GameObject& Scene::CloneTree(const GameObject& original, Transform* parent, CloneMap& map) {
    GameObject& clone = MakeObject(original.name());
    // Both flags are off before any Attach, which would otherwise activate a component whose
    // fields are not yet copied.
    clone.activeSelf_ = false;
    clone.activeInHierarchy_ = false;
    if (parent != nullptr) clone.transform().SetParent(parent, false);
    clone.transform().CopyLocalPose(original.transform());
    map.Add(original.handle(), clone.handle());
    for (const auto& component : original.components_) {
        const ComponentType& type = component->type();
        // Nothing is mapped for a component left out, so references to it in the clone go on
        // pointing at the original's component.
        if (type.create == nullptr) {
            runtime_->platform().log.Warning(
                "A " + std::string(type.name) + " of " + original.name() +
                " cannot be made afresh and was left out of its clone");
            continue;
        }
        Component& copy = clone.Attach(type.create(), type);
        map.Add(component->handle(), copy.handle());
        map.components.emplace_back(component.get(), &copy);
    }
    for (const Transform* child : original.transform().children()) {
        GameObject& childClone = CloneTree(child->gameObject(), &clone.transform(), map);
        // Written directly, without SetActive, so no hook runs yet; the hierarchy flag follows
        // when Instantiate activates the root.
        childClone.activeSelf_ = child->gameObject().activeSelf();
    }
    return clone;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed()) return;
    holdsDestroyed_ = true;
    object.MarkDestroyed();
    // Only the top object is detached from its parent; its descendants are marked as well and stay
    // attached beneath it.
    object.transform().SetParent(nullptr, false);
}

void Scene::Load() {
    if (loaded_) return;
    // Raised before the hooks run, so a Load called from one of them returns at once.
    loaded_ = true;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (!object.activeInHierarchy()) continue;
        for (std::size_t c = 0; c < object.components_.size(); ++c)
            object.components_[c]->Activate();
    }
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        // With duplicate names the earliest created active object wins.
        if (!object->destroyed() && object->activeInHierarchy() && object->name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (!object->destroyed() && object->transform().parent() == nullptr) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

void Scene::CollectGarbage() {
    if (!holdsDestroyed_) return;
    holdsDestroyed_ = false;
    // The stable partition keeps the survivors in creation order, which Find and Roots rely on: A,
    // dead B, C, dead D becomes A, C and then B, D, and D is freed before B.
    auto firstDead = std::stable_partition(objects_.begin(), objects_.end(),
                                           [](const auto& object) { return !object->destroyed(); });
    if (firstDead == objects_.end()) return;
    std::vector<std::unique_ptr<GameObject>> dead(std::make_move_iterator(firstDead),
                                                  std::make_move_iterator(objects_.end()));
    objects_.erase(firstDead, objects_.end());
    // Free children before their parents so no transform outlives the one it points at.
    for (auto it = dead.rbegin(); it != dead.rend(); ++it)
        it->reset();
}

void Scene::Clear() {
    // Destroying an object takes its descendants with it; hooks may still add objects.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        Destroy(*objects_[i]);
    CollectGarbage();
}

}  // namespace tarnwick
