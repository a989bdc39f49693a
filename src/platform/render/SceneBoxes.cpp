/*
 * Reduces the opaque meshes of a scene to axis-aligned world boxes, then tests straight ways
 * against them. Collect replaces the whole set, and Block reads only that set, so Collect has to
 * run first and again after things have moved. Before that, or with no opaque meshes, Block finds
 * nothing in the way.
 */
#include "platform/render/SceneBoxes.h"

#include <algorithm>
#include <utility>

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenExtent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace tarnwick {

namespace {

// A point this close to `to` is `to` itself: the thing looked at does not hide itself.
constexpr float kShortOf = 0.999f;

// Slot 0 alone decides; a renderer with nothing to draw there does not count as opaque.
bool Opaque(const Renderer& renderer) {
    const Material* material = renderer.drawnMaterial(0);
    return material != nullptr && material->renderQueue() < Material::kFirstBlendedQueue;
}

// Climbs from the part through its parents, so a listed root matches itself as well as everything
// below it.
bool InTreeOf(const Transform& part, const std::vector<const GameObject*>& roots) {
    for (const Transform* at = &part; at != nullptr; at = at->parent()) {
        if (std::find(roots.begin(), roots.end(), &at->gameObject()) != roots.end()) return true;
    }
    return false;
}

}  // namespace

void SceneBoxes::Collect(Runtime& runtime, const std::vector<const GameObject*>& left) {
    boxes_.clear();
    std::vector<Vector3> corners;
    for (const Component* member : runtime.list(Phase::Render).members()) {
        const auto* renderer = static_cast<const Renderer*>(member);
        if (renderer == nullptr || !Opaque(*renderer) || InTreeOf(renderer->transform(), left)) {
            continue;
        }
        corners.clear();
        ScreenExtent::Corners(*renderer, corners);
        if (corners.empty()) continue;
        // The corners may belong to a turned box, so the extremes are taken anew: a unit cube
        // turned 45 degrees about y gets a box about 1.41 wide in x and z.
        Box box{corners.front(), corners.front()};
        for (const Vector3& corner : corners) {
            box.low = {std::min(box.low.x, corner.x), std::min(box.low.y, corner.y),
                       std::min(box.low.z, corner.z)};
            box.high = {std::max(box.high.x, corner.x), std::max(box.high.y, corner.y),
                        std::max(box.high.z, corner.z)};
        }
        boxes_.push_back(box);
    }
}

// The slab test: where the way enters and leaves each pair of faces.
bool SceneBoxes::Block(Vector3 from, Vector3 to) const {
    const Vector3 way = to - from;
    for (const Box& box : boxes_) {
        const bool holdsFrom = from.x >= box.low.x && from.x <= box.high.x && from.y >= box.low.y &&
                               from.y <= box.high.y && from.z >= box.low.z && from.z <= box.high.z;
        if (holdsFrom) continue;
        // Both are fractions of the way. Going from x = 0 to x = 10, a box from 4 to 6 is entered
        // at 0.4 and left at 0.6; one that begins at 10 is entered at 1, past the limit, and does
        // not block.
        float enter = 0.0f, leave = kShortOf;
        const float starts[] = {from.x, from.y, from.z};
        const float steps[] = {way.x, way.y, way.z};
        const float lows[] = {box.low.x, box.low.y, box.low.z};
        const float highs[] = {box.high.x, box.high.y, box.high.z};
        bool crosses = true;
        for (int axis = 0; axis < 3 && crosses; ++axis) {
            // Without movement on this axis there is nothing to divide by: the way either runs
            // between the two faces throughout or misses the box.
            if (steps[axis] == 0.0f) {
                crosses = starts[axis] >= lows[axis] && starts[axis] <= highs[axis];
                continue;
            }
            float near = (lows[axis] - starts[axis]) / steps[axis];
            float far = (highs[axis] - starts[axis]) / steps[axis];
            if (near > far) std::swap(near, far);
            enter = std::max(enter, near);
            leave = std::min(leave, far);
            crosses = enter <= leave;
        }
        if (crosses) return true;
    }
    return false;
}

}  // namespace tarnwick
