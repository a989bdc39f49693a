#include "gameplay/TapTargetCheck.h"

#include <algorithm>
#include <optional>

#include "gameplay/Tappable.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutCheck.h"

namespace tarnwick {

namespace {

bool TakesTaps(const GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const auto* tappable = dynamic_cast<const Tappable*>(&object.GetComponentAt(i));
        if (tappable != nullptr && tappable->TakesTapsNow()) return true;
    }
    return false;
}

// Where the volume shows on the screen; nothing when part of it is behind the camera.
std::optional<Rect> OnScreen(const Collider& collider, const Camera& camera,
                             std::vector<Vector3>& corners) {
    collider.Corners(corners);
    Vector2 low{1e30f, 1e30f};
    Vector2 high{-1e30f, -1e30f};
    for (const Vector3& corner : corners) {
        const Vector3 point = camera.WorldToScreenPoint(corner);
        if (point.z <= 0.0f) return std::nullopt;
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

// Part of it on the screen and part beyond an edge: a target the camera shows cut off.
bool CutByTheEdge(const Rect& extent, Vector2 screen) {
    const Rect shown = Rect::Overlap(extent, {0.0f, 0.0f, screen.x, screen.y});
    return shown.width > 0.0f && shown.height > 0.0f && shown != extent;
}

}  // namespace

void TapTargetCheck::Faults(Runtime& runtime, std::vector<std::string>& faults) {
    // Under the pause menu nothing of the scene takes a tap.
    const Camera* camera = Camera::main(runtime);
    if (camera == nullptr || runtime.held()) return;
    const EventSystem* events = runtime.scene().FindObjectOfType<EventSystem>();
    std::vector<Vector3> corners;
    for (Component* member : runtime.list(Phase::Colliders).members()) {
        if (member == nullptr || !TakesTaps(member->gameObject())) continue;
        const auto& collider = static_cast<const Collider&>(*member);
        // One the camera does not show yet (behind it, or wholly beyond the screen) waits for
        // the camera to come round to it.
        const std::optional<Rect> extent = OnScreen(collider, *camera, corners);
        if (!extent) continue;
        if (CutByTheEdge(*extent, camera->screenSize())) {
            faults.push_back("tap target cut by the screen's edge: " +
                             LayoutCheck::Named(collider.gameObject(), *extent));
        } else if (events != nullptr && events->IsPointerOverUI(extent->center())) {
            faults.push_back("tap target under the interface at its centre: " +
                             LayoutCheck::Named(collider.gameObject(), *extent));
        }
    }
}

}  // namespace tarnwick
