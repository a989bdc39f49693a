/*
 * Maps a sticker's outline onto the current car's body and turns it into a world-space path. The
 * reference event must come before the pick: Init stores the placement and the body mesh and
 * indexes that mesh, and the pick handler reads all three. A pick then maps the outline in mesh
 * space, places it in the world, fills moderate gaps and announces the list. Input that cannot be
 * mapped yields an empty list and a warning, and the announcement still goes out.
 */
#include "gameplay/OutlinePointsCreator.h"

#include <algorithm>
#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/LevelReference.h"
#include "data/StickerSO.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"

namespace tarnwick {

namespace {

constexpr int kDensifyingPasses = 6;
constexpr float kShortestGapToSplit = 0.05f;
constexpr float kLongestGapToSplit = 0.5f;
constexpr float kPointMarkScale = 0.01f;

}  // namespace

// Both OnEnable and OnDisable walk this one list, so an event added here is started and stopped
// alike.
template <class Action>
void OutlinePointsCreator::ForEachListener(Action action) {
    action(EventNames::ReferenceUpdated, Listen<&OutlinePointsCreator::Init>(this));
    action(EventNames::PickedASticker,
           Listen<&OutlinePointsCreator::CreatePointsForPickedSticker>(this));
}

void OutlinePointsCreator::OnEnable() {
    ForEachListener(
        [](EventName name, auto listener) { EventManager::StartListening(name, listener); });
}

void OutlinePointsCreator::OnDisable() {
    ForEachListener(
        [](EventName name, auto listener) { EventManager::StopListening(name, listener); });
}

void OutlinePointsCreator::Warn(const std::string& line) const {
    runtime().platform().log.Warning("OutlinePointsCreator: " + line);
}

void OutlinePointsCreator::Init(LevelReference& updatedReference) {
    TakeAdjustingOffset(updatedReference);
    carMesh = FindCarMesh(updatedReference);
    // Cleared before the check, so a car without a usable mesh does not keep the index of the
    // previous car.
    index_.Clear();
    if (CheckCarMesh(updatedReference)) index_.Build(*carMesh);
}

void OutlinePointsCreator::TakeAdjustingOffset(const LevelReference& reference) {
    // The car's own override wins over the scene's transform. The values are copied here, so
    // moving that transform later has no effect until the next car arrives.
    if (reference.overrideOffset) {
        adjustingOffsetPosToBeUsed = reference.overridePosition;
        adjustingOffsetRotToBeUsed = Quaternion::Euler(reference.overrideRotation);
        adjustingOffsetScaleToBeUsed = reference.overrideScale;
        return;
    }
    const Transform* offset = pointAdjustingOffset.Get();
    if (offset == nullptr) {
        Warn("pointAdjustingOffset is not set; the outline stays where the body mesh has it");
        // Position zero, no turn and scale one make AdjustPoints leave every point where it is.
        adjustingOffsetPosToBeUsed = Vector3::zero;
        adjustingOffsetRotToBeUsed = Quaternion::identity;
        adjustingOffsetScaleToBeUsed = Vector3::one;
        return;
    }
    adjustingOffsetPosToBeUsed = offset->position();
    adjustingOffsetRotToBeUsed = offset->rotation();
    adjustingOffsetScaleToBeUsed = offset->localScale();
}

// The first mesh on the right filled side or below it, depth first. The side is switched off
// while the car is sprayed, so inactive objects count.
const Mesh* OutlinePointsCreator::FindCarMesh(const LevelReference& reference) {
    const GameObject* side = reference._carFilledRightSideTemplate.Get();
    if (side == nullptr) return nullptr;
    for (const MeshRenderer* renderer : side->GetComponentsInChildren<MeshRenderer>(true)) {
        // Renderers without a mesh are passed over, so an empty one higher up does not hide a
        // usable mesh below it.
        if (renderer->mesh != nullptr) return renderer->mesh;
    }
    return nullptr;
}

// Reports a body that no outline can be mapped onto, once for the car.
bool OutlinePointsCreator::CheckCarMesh(const LevelReference& reference) {
    // Set first so that each early return leaves it set; only a body that passes all the checks
    // clears it. While it is set, a later pick does not report the same body again.
    carReported_ = true;
    const GameObject* side = reference._carFilledRightSideTemplate.Get();
    if (side == nullptr) {
        Warn("the car has no right filled side; no sticker outline can be mapped onto it");
        return false;
    }
    if (carMesh == nullptr) {
        Warn("the right filled side \"" + side->name() +
             "\" has no mesh; no sticker outline can be mapped onto it");
        return false;
    }
    // Incomplete texture coordinates are reported but still return true: the body is indexed,
    // because the triangles that do have coordinates can take part of the outline.
    if (!carMesh->hasUv()) {
        Warn("the car body mesh \"" + carMesh->name + "\" has texture coordinates for " +
             std::to_string(std::min(carMesh->uv.size(), carMesh->vertices.size())) + " of its " +
             std::to_string(carMesh->vertices.size()) +
             " vertices; outlines map only onto triangles that have them");
        return true;
    }
    carReported_ = false;
    return true;
}

void OutlinePointsCreator::CreatePointsForPickedSticker(StickerSO& pickedSticker) {
    const Sprite* outline = pickedSticker._spriteToGetOutline;
    // A fresh list, not a cleared one: a holder of the previous path keeps its own list untouched.
    // It is made before the checks, so a failed pick leaves an empty path and not the last
    // sticker's.
    points = std::make_shared<PointList>();
    if (outline == nullptr) {
        Warn("the sticker \"" + pickedSticker.name +
             "\" has no outline sprite; there is nothing "
             "to cut");
    } else if (carMesh == nullptr) {
        if (!carReported_) {
            Warn("no car body to map the outline of \"" + pickedSticker.name +
                 "\" onto: no car was placed before the pick");
        }
    } else {
        *points = GetPoints(*carMesh, *outline);
        if (points->empty() && !carReported_) {
            Warn("the outline of the sticker \"" + pickedSticker.name + "\" (" +
                 std::to_string(outline->uv().size()) +
                 " vertices) maps to no point of the car body mesh \"" + carMesh->name +
                 "\"; there is nothing to cut");
        }
    }
    // Placement comes before the gap filling because the gap limits are world distances. With a
    // scale of 10, two points 0.02 apart in the mesh end up 0.2 apart and are split; measured in
    // mesh space they would be too close.
    AdjustPoints();
    AddMorePointsBetweenReallyFarPoints(*points);
    EventManager::TriggerEvent(EventNames::PointsUpdated);
}

std::vector<Vector3> OutlinePointsCreator::GetPoints(const Mesh& meshToGetPointsOn,
                                                     const Sprite& spriteToGetUVFrom) {
    // Normally Init has already indexed this mesh and the index is reused; a call with another
    // mesh rebuilds it for that one.
    if (!index_.IsFor(meshToGetPointsOn)) index_.Build(meshToGetPointsOn);
    std::vector<Vector3> mapped;
    mapped.reserve(spriteToGetUVFrom.uv().size());
    index_.MapPoints(spriteToGetUVFrom.uv(), mapped);
    return mapped;
}

void OutlinePointsCreator::AdjustPoints() {
    for (Vector3& point : *points) {
        // The order matters: the offset is added last so that it is neither scaled nor turned.
        // With scale 2, no turn and offset (0,0,3), the point (1,0,0) becomes (2,0,3).
        point = point * adjustingOffsetScaleToBeUsed.x;
        point = adjustingOffsetRotToBeUsed * point;
        point = point + adjustingOffsetPosToBeUsed;
    }
}

// After a split the walk steps onto the second point of the pair it split; after no split it
// steps over a pair. Both ways it moves on by two.
void OutlinePointsCreator::AddMorePointsBetweenReallyFarPoints(
    std::vector<Vector3>& listToAddPointsTo) {
    std::vector<Vector3>& list = listToAddPointsTo;
    // Two points 0.4 apart become three after the first pass, 0.2 apart, and five after the
    // second, 0.1 apart. Later passes go on halving until a gap is no longer above the lower
    // limit.
    for (int pass = 0; pass < kDensifyingPasses; ++pass) {
        for (std::size_t k = 1; k < list.size(); k += 2) {
            // Both ends are copied because the insert below can move the list's storage.
            const Vector3 a = list[k - 1];
            const Vector3 b = list[k];
            const float gap = Vector3::Distance(a, b);
            // Both limits are exclusive. Gaps of 0.5 or more are left open, and the lower limit
            // stops points from piling up.
            if (gap > kShortestGapToSplit && gap < kLongestGapToSplit) {
                const Vector3 middle{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
                list.insert(list.begin() + static_cast<std::ptrdiff_t>(k), middle);
            }
        }
    }
}

void OutlinePointsCreator::DrawPoints() {
    // Built on the first call and kept by this component, since every mark's renderer holds only a
    // plain pointer to it.
    if (!pointMark_) pointMark_ = std::make_unique<Mesh>(SphereMesh(6, 8, "Outline Point"));
    for (std::size_t i = 0; i < points->size(); ++i) {
        GameObject& mark = scene().CreateObject("Outline Point " + std::to_string(i), &transform());
        mark.transform().SetPosition((*points)[i]);
        mark.transform().SetLocalScale(Vector3::one * kPointMarkScale);
        mark.AddComponent<MeshRenderer>().mesh = pointMark_.get();
    }
}

}  // namespace tarnwick
