/*
 * Moves, turns and zooms the camera rig through routines that advance one step per frame, scaled
 * by the frame time. Start records the rig's pose, which later glides use as the place to return
 * to, so it must run before any of them. Position glides share a moving flag and an arrival count,
 * and one that finds another under way waits for an arrival. Rotation and field of view have no
 * such wait and run alongside. The orbit turns the rig and the containers about one centre while a
 * flag stays set.
 */
#include "presentation/CameraHandle.h"

#include "gameplay/IndicatorHandle.h"
#include "gameplay/InputHandler.h"
#include "platform/math/Stepping.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace tarnwick {

namespace {

// The slower glide of WanderToLocation, the turn rates of a slow rotation and of the orbit,
// and the field of view's rate, all as fractions of the authored speeds.
constexpr float kWanderFactor = 0.3f;
constexpr float kSlowRotationFactor = 0.5f;
constexpr float kFieldOfViewFactor = 0.7f;
constexpr float kOrbitFactor = 0.8f;
// The containers turn the other way round, and faster, so they keep facing the player.
constexpr float kContainersOrbitFactor = -1.3f;

}  // namespace

CameraHandle* CameraHandle::Instance() {
    return Runtime::InstanceOf<CameraHandle>();
}

void CameraHandle::Awake() {
    runtime().instances().Set(*this);
}

void CameraHandle::Start() {
    MainCamera();
    originalPos = transform().position();
    originalRot = transform().rotation();
    myIndicator = FindIndicator();
    if (IndicatorHandle* indicator = myIndicator.Get()) indicator->gameObject().SetActive(false);
}

// Below the rig only: hiding a hint on the rig's own object would hide the camera.
IndicatorHandle* CameraHandle::FindIndicator() const {
    for (const Transform* child : transform().children()) {
        if (auto* found = child->gameObject().GetComponentInChildren<IndicatorHandle>(true)) {
            return found;
        }
    }
    return nullptr;
}

Camera* CameraHandle::MainCamera() {
    // Looked up again whenever the reference is empty, so a main camera that turns up after Start
    // is still found.
    if (!myCam) myCam = Camera::main(runtime());
    Camera* camera = myCam.Get();
    if (camera == nullptr) {
        noCamera_.Say(runtime().platform().log,
                      "CameraHandle: no main camera; the field of view stays and nothing faces "
                      "the camera");
    }
    return camera;
}

void CameraHandle::StartZoomInOutLocation(bool In, Vector3 targetPos, bool original,
                                          Quaternion targetRot, bool fastRotation) {
    // Position and rotation run as separate routines and may finish at different times. In chooses
    // between target and starting position, original between starting and given rotation, so a
    // full return needs In false and original true.
    StartRoutine(ZoomInOutLocation(In, targetPos));
    StartRoutine(WanderToRotation(original, targetRot, fastRotation));
}

void CameraHandle::StartWanderToLocation(bool In, Vector3 targetPos) {
    StartRoutine(WanderToLocation(In, targetPos));
}

void CameraHandle::StartWanderingToFOV(int newFOV) {
    StartRoutine(WanderToFOV(newFOV));
}

void CameraHandle::StartRotatingAroundObject() {
    // Set before the routine starts, because its loop tests the flag first and would end at once.
    canRotate = true;
    StartRoutine(RotateAroundObject());
}

Routine CameraHandle::ZoomInOutLocation(bool In, Vector3 targetPos) {
    return MoveToLocation(In, targetPos, 1.0f);
}

Routine CameraHandle::WanderToLocation(bool In, Vector3 targetPos) {
    return MoveToLocation(In, targetPos, kWanderFactor);
}

Routine CameraHandle::MoveToLocation(bool In, Vector3 targetPos, float speedFactor) {
    // Chosen before any waiting, so a queued glide keeps the destination it was asked for.
    const Vector3 destination = In ? targetPos : originalPos;
    if (moving) {
        // The count is compared rather than the moving flag, since another glide may have set that
        // flag again by the time this one looks. With 4 arrivals noted here and the fifth in frame
        // 100, the wait ends in frame 101 at the earliest.
        const uint64_t ahead = arrivals_;
        co_await WaitUntil([this, ahead] {
            return arrivals_ != ahead && runtime().time().frameCount() > lastArrivalFrame_;
        });
    }
    moving = true;
    Transform& self = transform();
    // Needs a zoomSpeed above zero: with a step of 0 the rig would never arrive and moving would
    // stay set. A rig already at its destination arrives without yielding a frame.
    while (!Approximately(self.position(), destination)) {
        const float step = zoomSpeed * speedFactor * runtime().time().deltaTime();
        self.SetPosition(MoveTowards(self.position(), destination, step));
        co_await NextFrame();
    }
    moving = false;
    ++arrivals_;
    lastArrivalFrame_ = runtime().time().frameCount();
}

Routine CameraHandle::WanderToRotation(bool original, Quaternion targetRot, bool fastRotation) {
    const Quaternion destination = original ? originalRot : targetRot;
    const float speed = fastRotation ? rotationSpeed : rotationSpeed * kSlowRotationFactor;
    Transform& self = transform();
    while (!Approximately(self.rotation(), destination)) {
        self.SetRotation(
            RotateTowards(self.rotation(), destination, speed * runtime().time().deltaTime()));
        co_await NextFrame();
    }
}

Routine CameraHandle::WanderToFOV(int newFOV) {
    const auto target = static_cast<float>(newFOV);
    // The exact comparison relies on MoveTowards landing on the target instead of overshooting it.
    // Later passes read the reference directly, so a camera that disappears ends the glide without
    // a warning.
    for (Camera* camera = MainCamera(); camera != nullptr && camera->fieldOfView != target;
         camera = myCam.Get()) {
        // The zoom shares zoomSpeed with the position glides: at 10 the field of view changes by 7
        // degrees per second.
        const float step = zoomSpeed * kFieldOfViewFactor * runtime().time().deltaTime();
        camera->fieldOfView = MoveTowards(camera->fieldOfView, target, step);
        co_await NextFrame();
    }
}

// Turns at a fixed rate while the finger is down, whatever the finger does.
Routine CameraHandle::RotateAroundObject() {
    while (canRotate) {
        // Lifting the finger only pauses the orbit; the routine keeps polling until canRotate is
        // cleared.
        if (InputHandler::State()._pressing) TurnAroundCentre(runtime().time().deltaTime());
        co_await NextFrame();
    }
}

void CameraHandle::TurnAroundCentre(float deltaTime) {
    Log& log = runtime().platform().log;
    // The rig's own position is the fallback centre; turning about it changes the rotation but not
    // the place.
    Vector3 centre = transform().position();
    if (const Transform* car = objectToRotateAround.Get()) {
        centre = car->position();
    } else {
        noCentre_.Say(log, "CameraHandle: nothing to orbit; the camera turns in place");
    }
    // With rotationSpeed 50 and a 0.02 second frame, the camera turns 0.8 degrees and the
    // containers 1.3 degrees the other way, both about the centre read before either moved.
    transform().RotateAround(centre, Vector3::up, rotationSpeed * deltaTime * kOrbitFactor);
    if (Transform* containers = colorContainersRig.Get()) {
        containers->RotateAround(centre, Vector3::up,
                                 rotationSpeed * deltaTime * kContainersOrbitFactor);
    } else {
        noContainersRig_.Say(log,
                             "CameraHandle: no colour-container rig; the orbit turns the "
                             "camera alone");
    }
}

}  // namespace tarnwick
