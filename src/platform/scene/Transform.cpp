#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace tarnwick {

namespace {

float DivideOrZero(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}

Vector3 DivideOrZero(Vector3 value, Vector3 by) {
    return {DivideOrZero(value.x, by.x), DivideOrZero(value.y, by.y), DivideOrZero(value.z, by.z)};
}

}  // namespace

Transform::~Transform() {
    Detach();
    for (Transform* child : children_)
        child->parent_ = nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) return false;
    if (parent == parent_) return true;
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    Vector3 worldEuler = eulerAngles();
    Detach();
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPositionAndRotation(worldPosition, worldRotation);
        localScale_ =
            parent_ == nullptr ? worldScale : DivideOrZero(worldScale, parent_->lossyScale());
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
    if (parent_ == nullptr && worldEuler_.Holds(localRotation_)) return worldEuler_.degrees;
    return localRotation_.eulerAngles();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    localRotation_ = Quaternion::Euler(degrees);
    localEuler_ = {Quaternion::WrapAngles(degrees), localRotation_, true};
}

void Transform::CopyLocalPose(const Transform& from) {
    localPosition_ = from.localPosition_;
    localRotation_ = from.localRotation_;
    localScale_ = from.localScale_;
    localEuler_ = from.localEuler_;
}

Vector3 Transform::position() const {
    return parent_ == nullptr ? localPosition_ : parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vector3 position) {
    localPosition_ = parent_ == nullptr ? position : parent_->InverseTransformPoint(position);
}

Quaternion Transform::rotation() const {
    return parent_ == nullptr ? localRotation_ : parent_->rotation() * localRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    localRotation_ =
        parent_ == nullptr ? rotation : Quaternion::Inverse(parent_->rotation()) * rotation;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    return parent_ == nullptr ? localScale_ : Vector3::Scale(parent_->lossyScale(), localScale_);
}

Vector3 Transform::eulerAngles() const {
    Quaternion current = rotation();
    if (worldEuler_.Holds(current)) return worldEuler_.degrees;
    if (parent_ == nullptr && localEuler_.Holds(current)) return localEuler_.degrees;
    return current.eulerAngles();
}

void Transform::SetEulerAngles(Vector3 degrees) {
    SetRotation(Quaternion::Euler(degrees));
    worldEuler_ = {Quaternion::WrapAngles(degrees), rotation(), true};
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, localPoint);
    return parent_ == nullptr ? inParent : parent_->TransformPoint(inParent);
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    Vector3 inParent = parent_ == nullptr ? worldPoint : parent_->InverseTransformPoint(worldPoint);
    Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    return DivideOrZero(unrotated, localScale_);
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
    SetPosition(point + turn * (position() - point));
    SetRotation((turn * rotation()).Normalized());
}

}  // namespace tarnwick
