#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Camera;
class Transform;

// Where a camera stands and how wide it sees: the transform it hangs from, its pose in the
// world and its field of view. Taken from a camera, or from an authored viewpoint, and put on
// a camera again.
struct CameraPose {
    Ref<Transform> parent;
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
    float fieldOfView = 60.0f;

    static CameraPose Of(const Camera& camera);
    // The viewpoint's pose in the world, with no parent.
    static CameraPose At(const Transform& viewpoint, float fieldOfView);
    void PutOn(Camera& camera) const;
};

}  // namespace tarnwick
