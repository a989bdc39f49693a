#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace tarnwick {

class Runtime;

// A perspective view from its object's position along its forward axis, filling the screen it
// renders to. Screen points are in pixels from the bottom-left corner; viewport points are
// fractions of the screen, (0, 0) bottom left and (1, 1) top right. The z of a world point
// taken to the screen or the viewport is its distance in front of the camera, along its
// forward axis; going the other way, z says how far in front the world point lies.
class Camera : public Component {
public:
    static constexpr Phase kPhase = Phase::Camera;

    // Vertical, in degrees; kept within [0.01, 179] when used.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color::black;
    // The scene's main camera is the first active and enabled camera marked main.
    bool isMain = false;

    template <class V>
    void Fields(V& v) {
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("backgroundColor", backgroundColor);
        v("isMain", isMain);
    }

    // The main camera of the runtime's scene, or null when no camera marked main is active
    // and enabled. Cameras are kept in a list as they are enabled, so this is no search.
    static Camera* main(Runtime& runtime);

    // The size in pixels of what it renders to: the runtime's screen unless set otherwise.
    Vector2 screenSize() const;
    // A zero size follows the runtime's screen again.
    void SetScreenSize(Vector2 size) { screenSize_ = size; }
    // Width over height (1 for an empty screen).
    float aspect() const;

    // World to view space (OpenGL's: looking down -z), and view to clip space.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // From the point on the near plane under the screen point, away from the camera; z of
    // the screen point is ignored.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

private:
    // Where a viewport point at distance one in front of the camera lies, in its own space
    // with forward +z.
    Vector3 ViewDirection(Vector3 viewport) const;
    float ClampedFieldOfView() const;

    Vector2 screenSize_ = Vector2::zero;
};

}  // namespace tarnwick
