#include "gameplay/CarWheels.h"

#include <cmath>
#include <numbers>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace tarnwick {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
// A car moved further than this many wheel radii in one frame was put somewhere, not driven.
constexpr float kMostRollPerFrame = 10.0f;

}  // namespace

void CarWheels::Awake() {
    rest_.clear();
    for (const Ref<Transform>& wheel : wheels)
        rest_.push_back(wheel ? wheel->localRotation() : Quaternion::identity);
    last_ = transform().position();
}

void CarWheels::LateUpdate() {
    // Where the car stood, seen from where it stands now: behind it when it drove forward.
    const float forward = -transform().InverseTransformPoint(last_).x;
    last_ = transform().position();
    if (forward == 0.0f || std::abs(forward) > kMostRollPerFrame * radius) return;
    turned_ = std::fmod(turned_ + forward / radius * kDegreesPerRadian, 360.0f);
    if (turned_ < 0.0f) turned_ += 360.0f;
    // Rolling towards +X turns the top of a wheel forward: backwards about +Z.
    const Quaternion roll = Quaternion::AngleAxis(-turned_, Vector3::forward);
    for (std::size_t i = 0; i < wheels.size() && i < rest_.size(); ++i) {
        Transform* wheel = wheels[i].Get();
        if (wheel == nullptr) {
            if (!missing_.said()) Warn(missing_, "wheel " + std::to_string(i) + " is missing");
            continue;
        }
        wheel->SetLocalRotation(rest_[i] * roll);
    }
}

}  // namespace tarnwick
