/*
 * Ties a scene object's life to its scene's slot table, and its components' hooks to one cached
 * activity flag. Handles are claimed as the object and its components come into being. Destruction
 * has two steps: MarkDestroyed releases the object's handle but keeps its memory, and the
 * destructor runs once the scene frees it. SetActive goes through RefreshActivation, which carries
 * a change down the subtree.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

namespace tarnwick {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {
    handle_ = scene.slots().Claim(this);
}

void GameObject::SetName(std::string name) {
    name_ = std::move(name);
    scene_->NoteHierarchyChange();
}

GameObject::~GameObject() {
    scene_->slots().Release(handle_);
    for (auto& component : components_)
        scene_->slots().Release(component->handle_);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    RefreshActivation();
}

Component& GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    component->gameObject_ = this;
    component->type_ = &type;
    component->handle_ = scene_->slots().Claim(component.get());
    Component& attached = *component;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) attached.Activate();
    return attached;
}

void GameObject::RefreshActivation() {
    const Transform* parent = transform_.parent();
    bool active = activeSelf_ && !destroyed_ &&
                  (parent == nullptr || parent->gameObject().activeInHierarchy());
    // A parent's change stops here if it makes no difference: a child whose own flag is off stays
    // inactive, and its subtree is not walked.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    // Hooks may add components or children: walk by index and re-read sizes.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (active) {
            component.Activate();
        } else {
            component.Deactivate();
            component.StopRoutines();
        }
        if (activeInHierarchy_ != active) return;  // a hook flipped this object again
    }
    // A copy, because a hook may reparent children during the loop.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children)
        child->gameObject().RefreshActivation();
}

void GameObject::MarkDestroyed() {
    if (destroyed_) return;
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children)
        child->gameObject().MarkDestroyed();
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->MarkDestroyed();
    // Set after the children and components are marked, so whatever they run still sees this
    // object as not destroyed.
    destroyed_ = true;
    activeInHierarchy_ = false;
    scene_->slots().Release(handle_);
}

}  // namespace tarnwick
