/*
 * Gathers what the scene's renderers want drawn into flat lists and works out the draw order.
 * Build empties the lists, copies the main camera's state, lets each renderer add its items, then
 * sorts; the camera must come before the sort because the keys measure depth from it. Materials,
 * points and bones of all items share one list per kind, and an item holds the first index and
 * count of its part.
 */
#include "platform/render/RenderList.h"

#include <algorithm>
#include <bit>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ComponentList.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace tarnwick {

namespace {

// The float's bits turned so that unsigned order is the order of the floats.
uint32_t OrderedBits(float value) {
    uint32_t bits = std::bit_cast<uint32_t>(value);
    // Negative floats grow in bits as they fall in value, so they are inverted; the others get the
    // top bit to lie above them. -1 becomes 0x407FFFFF and 1 becomes 0xBF800000.
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

int DefaultQueue(RenderItem::Kind kind) {
    bool blended = kind == RenderItem::Kind::Sprite || kind == RenderItem::Kind::Line;
    return blended ? Material::kTransparentQueue : Material::kOpaqueQueue;
}

uint32_t Count(std::size_t from, std::size_t to) {
    return static_cast<uint32_t>(to - from);
}

}  // namespace

void RenderList::Build(Runtime& runtime) {
    Clear();
    TakeCamera(runtime);
    for (const Component* member : runtime.list(Phase::Render).members()) {
        if (member != nullptr) static_cast<const Renderer*>(member)->AddTo(*this);
    }
    Sort();
}

void RenderList::Clear() {
    items_.clear();
    materials_.clear();
    points_.clear();
    bones_.clear();
    order_.clear();
}

void RenderList::TakeCamera(Runtime& runtime) {
    const Camera* main = Camera::main(runtime);
    hasCamera_ = main != nullptr;
    if (!hasCamera_) {
        // Resets the view so that nothing of an earlier camera remains.
        camera_ = {};
        return;
    }
    camera_.view = main->worldToCameraMatrix();
    camera_.projection = main->projectionMatrix();
    camera_.position = main->transform().position();
    camera_.forward = main->transform().forward();
    camera_.screenSize = main->screenSize();
    camera_.background = main->backgroundColor;
}

RenderItem& RenderList::Add(const Renderer& renderer, RenderItem::Kind kind,
                            const Matrix4x4& world) {
    RenderItem& item = items_.emplace_back(kind, world);
    item.origin = world.GetColumn(3).xyz();
    const std::size_t first = materials_.size();
    for (std::size_t slot = 0; slot < renderer.sharedMaterials.size(); ++slot)
        materials_.push_back(renderer.drawnMaterial(slot));
    // An index and a count stay right when the shared list grows and moves its storage, as a
    // pointer would not.
    item.materials = {static_cast<uint32_t>(first), Count(first, materials_.size())};
    // The first slot alone decides the queue for the whole item; with no slots or a null first
    // material, the kind decides.
    const Material* leading = item.materials.count > 0 ? materials_[first] : nullptr;
    item.renderQueue = leading != nullptr ? leading->renderQueue() : DefaultQueue(kind);
    return item;
}

void RenderList::AddPoints(RenderItem& item, std::span<const Vector3> points) {
    const std::size_t first = points_.size();
    points_.insert(points_.end(), points.begin(), points.end());
    item.points = {static_cast<uint32_t>(first), Count(first, points_.size())};
    // The first point stands for the whole line in depth sorting, taken through the item's matrix
    // into world space.
    if (!points.empty()) item.origin = item.world.MultiplyPoint3x4(points.front());
}

void RenderList::AddBones(RenderItem& item, std::span<const Ref<Transform>> bones,
                          const Matrix4x4& missing) {
    const std::size_t first = bones_.size();
    for (const Ref<Transform>& bone : bones) {
        const Transform* resolved = bone.Get();
        // A bone that no longer resolves still takes its place, so the bones after it keep their
        // indices.
        bones_.push_back(resolved != nullptr ? resolved->localToWorldMatrix() : missing);
    }
    item.bones = {static_cast<uint32_t>(first), Count(first, bones_.size())};
}

uint64_t RenderList::SortKey(const RenderItem& item) const {
    // Distance runs along the camera's forward axis, not straight to the item. Without a camera
    // all items get 0, leaving queue and order of adding to decide.
    float distance =
        hasCamera_ ? Vector3::Dot(item.origin - camera_.position, camera_.forward) : 0.0f;
    uint32_t depth = OrderedBits(distance);
    // Inverting the depth puts far items first, as blending needs.
    if (item.renderQueue >= Material::kFirstBlendedQueue) depth = ~depth;
    uint64_t queue = static_cast<uint64_t>(std::clamp(item.renderQueue, 0, kMaxQueue));
    // The queue sits above the 32 depth bits, so depth matters only within one queue: anything in
    // 2000 comes before anything in 3000.
    return queue << 32 | depth;
}

void RenderList::Sort() {
    // Sorted as plain numbers: the key, then the item's index, which also settles ties.
    keys_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        items_[i].sortKey = SortKey(items_[i]);
        // The shift drops the key's top kIndexBits, so kMaxQueue has to be small enough to leave
        // them zero.
        keys_.push_back(items_[i].sortKey << kIndexBits | (i & kIndexMask));
    }
    std::sort(keys_.begin(), keys_.end());
    for (uint64_t key : keys_)
        order_.push_back(static_cast<uint32_t>(key & kIndexMask));
}

std::span<const Material* const> RenderList::MaterialsOf(const RenderItem& item) const {
    // The span looks into the shared list, so it must not be kept past the next Build, which
    // clears it; the same goes for points and bones.
    return std::span(materials_).subspan(item.materials.first, item.materials.count);
}

std::span<const Vector3> RenderList::PointsOf(const RenderItem& item) const {
    return std::span(points_).subspan(item.points.first, item.points.count);
}

std::span<const Matrix4x4> RenderList::BonesOf(const RenderItem& item) const {
    return std::span(bones_).subspan(item.bones.first, item.bones.count);
}

}  // namespace tarnwick
