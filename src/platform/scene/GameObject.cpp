#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

namespace tarnwick {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    RefreshActivation();
}

Component& GameObject::Attach(std::unique_ptr<Component> component, Cloner clone) {
    component->gameObject_ = this;
    Component& attached = *component;
    slots_.push_back({std::move(component), clone});
    if (activeInHierarchy_) attached.Activate();
    return attached;
}

void GameObject::RefreshActivation() {
    const Transform* parent = transform_.parent();
    bool active = activeSelf_ && !destroyed_ &&
                  (parent == nullptr || parent->gameObject().activeInHierarchy());
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    // Hooks may add components or children: walk by index and re-read sizes.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Component& component = *slots_[i].component;
        if (active) {
            component.Activate();
        } else {
            component.Deactivate();
            component.StopRoutines();
        }
        if (activeInHierarchy_ != active) return;  // a hook flipped this object again
    }
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children)
        child->gameObject().RefreshActivation();
}

void GameObject::MarkDestroyed() {
    if (destroyed_) return;
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children)
        child->gameObject().MarkDestroyed();
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i].component->MarkDestroyed();
    destroyed_ = true;
    activeInHierarchy_ = false;
}

}  // namespace tarnwick
