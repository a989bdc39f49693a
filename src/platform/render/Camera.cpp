/*
 * Finds the main camera and converts points between world, viewport and screen space. Screen
 * conversions go by way of the viewport ones, so perspective is worked out in two places: the
 * matrices on the way to the viewport, ViewDirection on the way back. Both use the same clamped
 * field of view and aspect, so they agree.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/ComponentList.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace tarnwick {

namespace {

constexpr float kMinFieldOfView = 0.01f;
constexpr float kMaxFieldOfView = 179.0f;

float DivideOrZero(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}

}  // namespace

Camera* Camera::main(Runtime& runtime) {
    // The cast relies on this phase's list holding cameras alone. Entries may be null, and the
    // first match wins when several are marked main.
    for (Component* member : runtime.list(Phase::Camera).members()) {
        auto* camera = static_cast<Camera*>(member);
        if (camera != nullptr && camera->isMain) return camera;
    }
    return nullptr;
}

Vector2 Camera::screenSize() const {
    // Both sides must be positive: 800 by 0 falls back to the runtime's screen.
    if (screenSize_.x > 0.0f && screenSize_.y > 0.0f) return screenSize_;
    return runtime().input().screenSize;
}

float Camera::aspect() const {
    Vector2 size = screenSize();
    return size.x > 0.0f && size.y > 0.0f ? size.x / size.y : 1.0f;
}

float Camera::ClampedFieldOfView() const {
    return std::clamp(fieldOfView, kMinFieldOfView, kMaxFieldOfView);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::View(transform().position(), transform().rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(ClampedFieldOfView(), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Vector2 size = screenSize();
    return {DivideOrZero(screen.x, size.x), DivideOrZero(screen.y, size.y), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Vector2 size = screenSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 inView = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector3 clip = projectionMatrix().MultiplyPoint(inView);
    // Clip -1 to 1 becomes 0 to 1, with 0 landing on 0.5. View space looks down -z, so negating z
    // makes it positive ahead.
    return {clip.x * 0.5f + 0.5f, clip.y * 0.5f + 0.5f, -inView.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewDirection(Vector3 viewport) const {
    // Dividing by 360 both halves the angle and turns degrees into radians: 60 gives a tangent of
    // about 0.577, so viewport (0.5, 1) becomes (0, 0.577, 1).
    const double halfAngle = ClampedFieldOfView() * std::numbers::pi / 360.0;
    const float tangent = static_cast<float>(std::tan(halfAngle));
    return {(viewport.x * 2.0f - 1.0f) * tangent * aspect(), (viewport.y * 2.0f - 1.0f) * tangent,
            1.0f};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return transform().position() + transform().rotation() * (ViewDirection(viewport) * viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 direction = ViewDirection(viewport);
    // The direction still has z = 1 here, so this scaling ends exactly on the near plane;
    // normalising first would fall short away from the centre.
    Vector3 origin = transform().position() + transform().rotation() * (direction * nearClipPlane);
    return {origin, (transform().rotation() * direction).Normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace tarnwick
