/*
 * Gathers the graphics that have a rectangle and a canvas to be drawn on, then sorts them so that
 * the last entry is drawn on top.
 */
#include "platform/ui/DrawOrder.h"

#include <algorithm>

#include "platform/scene/Runtime.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HierarchyOrder.h"

namespace tarnwick {

bool DrawOrder::Before(const Entry& a, const Entry& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    const Transform& ta = a.graphic->transform();
    const Transform& tb = b.graphic->transform();
    // The hierarchy cannot separate two graphics of one object, and std::sort does not keep equal
    // entries in place, so the index in the list decides.
    if (&ta == &tb) return a.listed < b.listed;
    return HierarchyOrder::Before(ta, tb);
}

void DrawOrder::Collect(Runtime& runtime) {
    entries_.clear();
    const std::vector<Component*>& graphics = runtime.list(Phase::Graphics).members();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        if (graphics[i] == nullptr) continue;
        const auto* graphic = static_cast<const Graphic*>(graphics[i]);
        int sortingOrder = 0;
        if (graphic->rectTransform() == nullptr || graphic->DrawnOn(sortingOrder) == nullptr) {
            continue;
        }
        entries_.push_back({graphic, sortingOrder, i});
    }
    std::sort(entries_.begin(), entries_.end(), &Before);
}

}  // namespace tarnwick
