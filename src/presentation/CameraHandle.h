#pragma once

#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class Camera;
class IndicatorHandle;
class Transform;

// The paint-shop camera rig: glides its own object (which carries the view) to a viewpoint and
// back, turns it, changes the main camera's field of view, and orbits the car while the finger
// is down during body spraying. Every move advances a constant amount per second, no easing.
// Holds the idle hint among its descendants for the spray guns.
class CameraHandle : public Component {
public:
    static CameraHandle* Instance();

    // Degrees per second of the turns; scales the orbit.
    float rotationSpeed = 2.0f;
    // Units per second of the location moves; scales field-of-view changes.
    float zoomSpeed = 2.0f;
    // The orbit's centre (the car).
    Ref<Transform> objectToRotateAround;
    // Turned by the orbit the other way round: the colour-container rig.
    Ref<Transform> colorContainersRig;

    template <class V>
    void Fields(V& v) {
        v("rotationSpeed", rotationSpeed, Range{0.001, 10000});
        v("zoomSpeed", zoomSpeed, Range{0.001, 10000});
        v("objectToRotateAround", objectToRotateAround);
        v("colorContainersRig", colorContainersRig);
    }

    Quaternion originalRot;
    Vector3 originalPos;
    bool canRotate = false;
    Ref<Camera> myCam;
    Ref<IndicatorHandle> myIndicator;
    bool moving = false;

    void StartZoomInOutLocation(bool In, Vector3 targetPos, bool original, Quaternion targetRot,
                                bool fastRotation);
    void StartWanderToLocation(bool In, Vector3 targetPos);
    void StartWanderingToFOV(int newFOV);
    void StartRotatingAroundObject();
    void StopRotatingAroundObject() { canRotate = false; }

    // myCam, looked up again while there is none (a camera switched on later is found);
    // null, with one warning, while the scene has no main camera.
    Camera* MainCamera();

    // Start these on the rig itself (StartRoutine) to run them directly.
    Routine ZoomInOutLocation(bool In, Vector3 targetPos);
    Routine WanderToLocation(bool In, Vector3 targetPos);
    Routine WanderToRotation(bool original, Quaternion targetRot, bool fastRotation);
    Routine WanderToFOV(int newFOV);
    Routine RotateAroundObject();

protected:
    void Awake() override;
    void Start() override;

private:
    IndicatorHandle* FindIndicator() const;
    Routine MoveToLocation(bool In, Vector3 targetPos, float speedFactor);
    void TurnAroundCentre(float deltaTime);

    // Location moves wait for one another through `moving`. Those queued behind a move all
    // set off together in the frame after it arrives: arrivals are counted, with the frame of
    // the last one.
    uint64_t arrivals_ = 0;
    int64_t lastArrivalFrame_ = -1;
    OnceWarning noCamera_;
    OnceWarning noCentre_;
    OnceWarning noContainersRig_;
};

}  // namespace tarnwick
