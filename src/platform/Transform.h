#pragma once

#include <cstddef>
#include <vector>

namespace tarnwick {

class GameObject;

// Where a scene object sits: its parent, its children and its pose.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject& gameObject() const { return *owner_; }

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const { return *children_.at(index); }
    bool IsChildOf(const Transform& other) const;

    // With worldPositionStays the world pose is kept and the local pose recomputed.
    // Parenting under itself or one of its descendants is refused.
    bool SetParent(Transform* parent, bool worldPositionStays = true);

private:
    void Detach();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace tarnwick
