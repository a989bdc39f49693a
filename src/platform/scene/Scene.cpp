#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"

namespace tarnwick {

Scene::~Scene() {
    Clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent != nullptr) object.transform().SetParent(parent, false);
    return object;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
    GameObject& clone = CloneTree(original, parent);
    // The whole tree exists before any of its hooks run.
    clone.activeSelf_ = false;
    clone.activeInHierarchy_ = false;
    clone.SetActive(original.activeSelf());
    return clone;
}

GameObject& Scene::CloneTree(const GameObject& original, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, original.name()));
    GameObject& clone = *objects_.back();
    clone.activeSelf_ = false;
    clone.activeInHierarchy_ = false;
    if (parent != nullptr) clone.transform().SetParent(parent, false);
    clone.transform().CopyLocalPose(original.transform());
    for (const GameObject::Slot& slot : original.slots_) {
        if (slot.clone == nullptr) {
            runtime_->platform().log.Warning("A component of " + original.name() +
                                             " cannot be copied and was left out of its clone");
            continue;
        }
        clone.slots_.push_back({slot.clone(*slot.component), slot.clone});
        clone.slots_.back().component->gameObject_ = &clone;
    }
    for (const Transform* child : original.transform().children()) {
        GameObject& childClone = CloneTree(child->gameObject(), &clone.transform());
        childClone.activeSelf_ = child->gameObject().activeSelf();
    }
    return clone;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed()) return;
    object.MarkDestroyed();
    object.transform().SetParent(nullptr, false);
}

void Scene::Load() {
    if (loaded_) return;
    loaded_ = true;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (!object.activeInHierarchy()) continue;
        for (std::size_t c = 0; c < object.slots_.size(); ++c)
            object.slots_[c].component->Activate();
    }
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (!object->destroyed() && object->activeInHierarchy() && object->name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::CollectGarbage() {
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
