/*
 * Keeps a tree of local poses and derives world poses from it on demand. World setters first
 * convert their value through the parent, then go through the local setters, which call Moved to
 * mark caches stale down the tree. Reads go the other way: a stale matrix pulls its parent's up to
 * date before its own. The forward and inverse matrices go stale together but are refreshed
 * separately. Remembered Euler angles aren't cleared on a change; they stop applying once the
 * rotation differs from the one stored with them.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace tarnwick {

namespace {

// A parent scaled to 0 on an axis has no inverse there, so the answer is 0 rather than infinity: 6
// under 2 gives 3, 6 under 0 gives 0.
float DivideOrZero(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}

Vector3 DivideOrZero(Vector3 value, Vector3 by) {
    return {DivideOrZero(value.x, by.x), DivideOrZero(value.y, by.y), DivideOrZero(value.z, by.z)};
}

}  // namespace

Transform::~Transform() {
    Detach();
    for (Transform* child : children_) {
        // Cleared directly, since a child's Detach would erase from the list this loop is walking.
        child->parent_ = nullptr;
        child->Moved();
    }
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A cycle would leave the walks up the parent chain without an end.
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) return false;
    if (parent == parent_) return true;
    // Read before Detach, while the old parent still determines the world pose.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    Vector3 worldEuler = eulerAngles();
    Detach();
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    // Needed even when the pose is set again below: those setters return early if the local value
    // happens to be unchanged, yet the parent is new.
    Moved();
    if (worldPositionStays) {
        SetPositionAndRotation(worldPosition, worldRotation);
        SetLocalScale(parent_ == nullptr ? worldScale
                                         : DivideOrZero(worldScale, parent_->lossyScale()));
        // Keyed to the rotation as read back, because the trip through the new parent can round it
        // away from worldRotation.
        worldEuler_ = {worldEuler, rotation(), true};
    }
    owner_->scene().NoteHierarchyChange();
    owner_->RefreshActivation();
    return true;
}

void Transform::Detach() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Vector3 Transform::localEulerAngles() const {
    if (localEuler_.Holds(localRotation_)) return localEuler_.degrees;
    // For a root, local and world rotation are the same, so angles written through either setter
    // can answer.
    if (parent_ == nullptr && worldEuler_.Holds(localRotation_)) return worldEuler_.degrees;
    return localRotation_.eulerAngles();
}

void Transform::SetLocalPosition(Vector3 position) {
    if (position == localPosition_) return;
    localPosition_ = position;
    Moved();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    if (rotation == localRotation_) return;
    localRotation_ = rotation;
    Moved();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (scale == localScale_) return;
    localScale_ = scale;
    Moved();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    SetLocalRotation(Quaternion::Euler(degrees));
    // Stored even if the setter returned early, so 360 written over 0 still leaves a matching
    // memo.
    localEuler_ = {Quaternion::WrapAngles(degrees), localRotation_, true};
}

void Transform::CopyLocalPose(const Transform& from) {
    localPosition_ = from.localPosition_;
    localRotation_ = from.localRotation_;
    localScale_ = from.localScale_;
    localEuler_ = from.localEuler_;
    Moved();
}

void Transform::Moved() {
    // Stops only when both flags are stale. If just one is, a descendant may still hold a fresh
    // copy of the other part.
    if (world_.staleWorld && world_.staleInverse) return;
    world_.staleWorld = true;
    world_.staleInverse = true;
    for (Transform* child : children_)
        child->Moved();
}

const Transform::WorldCache& Transform::World() const {
    if (world_.staleWorld) RefreshWorld();
    return world_;
}

void Transform::RefreshWorld() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_ == nullptr) {
        world_.localToWorld = local;
        world_.rotation = localRotation_;
        world_.lossyScale = localScale_;
    } else {
        // Refreshing the parent first keeps a fresh child from sitting under a stale parent, which
        // the early stop in Moved relies on.
        const WorldCache& above = parent_->World();
        world_.localToWorld = above.localToWorld * local;
        world_.rotation = above.rotation * localRotation_;
        world_.lossyScale = Vector3::Scale(above.lossyScale, localScale_);
    }
    world_.staleWorld = false;
    ++world_.refreshes;
}

void Transform::RefreshInverse() const {
    const Matrix4x4 local = Matrix4x4::InverseTRS(localPosition_, localRotation_, localScale_);
    // Inverting parent * local reverses the order: the parent's inverse applies first, then the
    // local one.
    world_.worldToLocal = parent_ == nullptr ? local : local * parent_->worldToLocalMatrix();
    world_.staleInverse = false;
    ++world_.refreshes;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    return World().localToWorld;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    if (world_.staleInverse) RefreshInverse();
    return world_.worldToLocal;
}

Vector3 Transform::position() const {
    return parent_ == nullptr ? localPosition_ : World().localToWorld.GetColumn(3).xyz();
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ == nullptr ? position : parent_->InverseTransformPoint(position));
}

Quaternion Transform::rotation() const {
    return parent_ == nullptr ? localRotation_ : World().rotation;
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ == nullptr ? rotation
                                        : Quaternion::Inverse(parent_->rotation()) * rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    return parent_ == nullptr ? localScale_ : World().lossyScale;
}

Vector3 Transform::eulerAngles() const {
    Quaternion current = rotation();
    if (worldEuler_.Holds(current)) return worldEuler_.degrees;
    if (parent_ == nullptr && localEuler_.Holds(current)) return localEuler_.degrees;
    return current.eulerAngles();
}

void Transform::SetEulerAngles(Vector3 degrees) {
    SetRotation(Quaternion::Euler(degrees));
    // If the parent turns later, rotation() no longer matches and the angles are worked out
    // afresh.
    worldEuler_ = {Quaternion::WrapAngles(degrees), rotation(), true};
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    return localToWorldMatrix().MultiplyPoint3x4(localPoint);
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    return worldToLocalMatrix().MultiplyPoint3x4(worldPoint);
}

Vector3 Transform::TransformDirection(Vector3 localDirection) const {
    return rotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const {
    return Quaternion::Inverse(rotation()) * worldDirection;
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 towards = target - position();
    if (towards.Normalized() == Vector3::zero) return;
    SetRotation(Quaternion::LookRotation(towards, worldUp));
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the point: at (3, 0, 0), half a turn about the y axis through (1, 0,
    // 0) takes the offset 2 to -2 and lands at (-1, 0, 0).
    SetPosition(point + turn * (position() - point));
    // Normalized so that rounding doesn't build up over repeated turns.
    SetRotation((turn * rotation()).Normalized());
}

}  // namespace tarnwick
