/*
 * Copies a camera's parent, world pose and field of view into a plain value and writes them back
 * later. Of and At fill the value, PutOn applies it.
 */
#include "presentation/CameraPose.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tarnwick {

CameraPose CameraPose::Of(const Camera& camera) {
    const Transform& transform = camera.transform();
    CameraPose pose;
    pose.parent = transform.parent();
    pose.position = transform.position();
    pose.rotation = transform.rotation();
    pose.fieldOfView = camera.fieldOfView;
    return pose;
}

CameraPose CameraPose::At(const Transform& viewpoint, float fieldOfView) {
    CameraPose pose;
    pose.position = viewpoint.position();
    pose.rotation = viewpoint.rotation();
    pose.fieldOfView = fieldOfView;
    return pose;
}

void CameraPose::PutOn(Camera& camera) const {
    Transform& transform = camera.transform();
    // The parent goes first: the world pose set afterwards then holds whatever the new parent's
    // own transform is.
    transform.SetParent(parent.Get(), true);
    transform.SetPositionAndRotation(position, rotation);
    camera.fieldOfView = fieldOfView;
}

}  // namespace tarnwick
