#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/HierarchyOrder.h"

namespace tarnwick {

std::size_t EventSystem::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    candidates_.clear();
    const std::vector<Component*>& graphics = runtime().list(Phase::Graphics).members();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        if (graphics[i] == nullptr) continue;
        auto& graphic = static_cast<Graphic&>(*graphics[i]);
        int sortingOrder = 0;
        if (TakesHit(graphic, screenPoint, sortingOrder)) {
            candidates_.push_back({&graphic, sortingOrder, i});
        }
    }
    std::sort(candidates_.begin(), candidates_.end(), &OnTop);
    for (const Candidate& candidate : candidates_) {
        results.push_back({Ref<Graphic>(candidate.graphic),
                           Ref<GameObject>(candidate.graphic->gameObject()),
                           candidate.sortingOrder});
    }
    candidates_.clear();
    return results.size();
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) const {
    for (const Component* member : runtime().list(Phase::Graphics).members()) {
        int sortingOrder = 0;
        if (member != nullptr &&
            TakesHit(static_cast<const Graphic&>(*member), screenPoint, sortingOrder)) {
            return true;
        }
    }
    return false;
}

bool EventSystem::IsPointerOverUI() const {
    return IsPointerOverUI(runtime().input().pointerPosition);
}

bool EventSystem::TakesHit(const Graphic& graphic, Vector2 screenPoint, int& sortingOrder) {
    if (!graphic.raycastTarget || !graphic.HitsAt(screenPoint)) return false;
    const Canvas* canvas = graphic.DrawnOn(sortingOrder);
    if (canvas == nullptr) return false;
    const auto* raycaster = canvas->gameObject().GetComponent<GraphicRaycaster>();
    return raycaster != nullptr && raycaster->isActiveAndEnabled();
}

bool EventSystem::OnTop(const Candidate& a, const Candidate& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    const Transform& ta = a.graphic->transform();
    const Transform& tb = b.graphic->transform();
    // Two graphics on one object keep a fixed order: the one listed later on top.
    if (&ta == &tb) return a.listed > b.listed;
    return HierarchyOrder::Before(tb, ta);
}

}  // namespace tarnwick
