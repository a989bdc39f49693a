#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace tarnwick {

class GameObject;

// Where a scene object sits: its parent, its children and its pose. The local pose is
// stored; the world pose (the local-to-world matrix, the rotation, the scale, and the inverse
// matrix) is cached. A change of pose marks the cache of the transform and of everything
// under it stale, and a stale cache is worked out again, from the parent chain, when read.
// Reading the world pose of a transform that has not moved costs no arithmetic.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    // Leaves the parent and lets go of the children (their owner destroys them).
    ~Transform();

    GameObject& gameObject() const { return *owner_; }

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const { return *children_.at(index); }
    // True when other is this transform's parent, or its parent's parent, and so on.
    bool IsChildOf(const Transform& other) const;

    // With worldPositionStays the world pose is kept and the local pose recomputed;
    // without it the local pose is kept and the object moves with its new parent.
    // Parenting under itself or one of its descendants is refused.
    bool SetParent(Transform* parent, bool worldPositionStays = true);

    // Pose relative to the parent.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);
    // Degrees, each in [0, 360).
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);
    void CopyLocalPose(const Transform& from);

    // World pose.
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // The scales along the chain multiplied axis by axis; exact while no parent is both
    // rotated and unevenly scaled.
    Vector3 lossyScale() const;
    // Degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 degrees);

    // The object's own axes in world space.
    Vector3 forward() const { return TransformDirection(Vector3::forward); }
    Vector3 right() const { return TransformDirection(Vector3::right); }
    Vector3 up() const { return TransformDirection(Vector3::up); }

    // Local space to world space and back, as matrices (column-major, see Matrix4x4).
    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;
    // How many times this transform's cached world pose has been worked out: lets tests and
    // benchmarks see that reading an unmoved transform does no work.
    uint32_t worldRefreshCount() const { return world_.refreshes; }

    // Between this object's local space and world space. Directions ignore scale.
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const;
    Vector3 InverseTransformDirection(Vector3 worldDirection) const;

    // Turns the forward axis towards the world point, keeping the up axis near worldUp.
    // Nothing turns when the point is where the object is.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up);
    // Turns position and orientation about the world axis through the point.
    void RotateAround(Vector3 point, Vector3 axis, float degrees);

private:
    // Euler angles as last written, with the rotation they built: while that rotation is
    // unchanged they are read back exactly as written, so a loop that steps the angles
    // towards a target and compares them exactly comes to an end.
    struct EulerMemo {
        Vector3 degrees;
        Quaternion rotation;
        bool valid = false;
        bool Holds(Quaternion current) const { return valid && rotation == current; }
    };

    // The world pose as last worked out. The flags say which parts are stale; a stale part of
    // a transform is stale in all of its descendants too, which lets marking stop early.
    struct WorldCache {
        Matrix4x4 localToWorld;
        Matrix4x4 worldToLocal;
        Quaternion rotation;
        Vector3 lossyScale;
        bool staleWorld = true;
        bool staleInverse = true;
        uint32_t refreshes = 0;
    };

    void Detach();
    // The local pose or the parent changed: this transform and its descendants move.
    void Moved();
    const WorldCache& World() const;
    void RefreshWorld() const;
    void RefreshInverse() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    EulerMemo localEuler_;
    EulerMemo worldEuler_;
    mutable WorldCache world_;
};

}  // namespace tarnwick
