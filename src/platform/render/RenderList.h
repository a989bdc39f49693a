#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Material;
class Mesh;
class Renderer;
class Runtime;
class Sprite;
class Transform;

// One thing to draw. It points at data assets (read only) and at stretches of the list's own
// arrays; it never points at a component, so whoever draws the list cannot change the game.
struct RenderItem {
    enum class Kind : uint8_t { Mesh, SkinnedMesh, Sprite, Line };

    // A stretch of one of the list's arrays.
    struct Span {
        uint32_t first = 0;
        uint32_t count = 0;
    };

    Kind kind = Kind::Mesh;
    // Object space to world space; identity for a line whose points are in world space.
    Matrix4x4 world;
    const Mesh* mesh = nullptr;      // Mesh, SkinnedMesh
    const Sprite* sprite = nullptr;  // Sprite
    Color color = Color::white;      // Sprite, Line: the tint
    float startWidth = 0.0f;         // Line
    float endWidth = 0.0f;           // Line
    Span materials;                  // the drawn material of each slot, in slot order
    Span points;                     // Line: its points, in the space `world` takes from
    Span bones;                      // SkinnedMesh: the bones' world matrices, in bone order
    int renderQueue = 0;             // the first material's, or the kind's default
    // Where it stands in the world, from which its distance to the camera is taken.
    Vector3 origin;
    // Queue (clamped to [0, 4095]) above distance: near to far for opaque queues, far to near
    // for blended ones.
    uint64_t sortKey = 0;
};

// The main camera as the list was built.
struct RenderView {
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 position;
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector2 screenSize;
    Color background = Color::black;
};

// What to draw after a frame: every active and enabled renderer's items with their world
// matrices and drawn materials, the main camera's view, and the order to draw in. The front
// end builds it once per frame and draws it; building it again reuses the arrays, so a scene
// that does not grow allocates nothing.
class RenderList {
public:
    void Build(Runtime& runtime);

    const std::vector<RenderItem>& items() const { return items_; }
    // Indices into items(): queue by queue, opaque near to far, blended far to near; items
    // with equal keys in the order their renderers were enabled.
    const std::vector<uint32_t>& drawOrder() const { return order_; }
    bool hasCamera() const { return hasCamera_; }
    const RenderView& camera() const { return camera_; }

    std::span<const Material* const> MaterialsOf(const RenderItem& item) const;
    std::span<const Vector3> PointsOf(const RenderItem& item) const;
    std::span<const Matrix4x4> BonesOf(const RenderItem& item) const;

    // For renderers adding themselves: an item with its materials and world matrix; the
    // renderer fills in what it draws.
    RenderItem& Add(const Renderer& renderer, RenderItem::Kind kind, const Matrix4x4& world);
    void AddPoints(RenderItem& item, std::span<const Vector3> points);
    // A bone that is gone gets the matrix `missing`.
    void AddBones(RenderItem& item, std::span<const Ref<Transform>> bones,
                  const Matrix4x4& missing);

private:
    void Clear();
    void TakeCamera(Runtime& runtime);
    uint64_t SortKey(const RenderItem& item) const;
    void Sort();

    static constexpr int kMaxQueue = 4095;
    // The key takes 44 bits (12 of queue, 32 of distance), which leaves 20 for the index: ties
    // among more than a million items may fall in any order.
    static constexpr int kIndexBits = 20;
    static constexpr uint64_t kIndexMask = (uint64_t{1} << kIndexBits) - 1;

    std::vector<RenderItem> items_;
    std::vector<const Material*> materials_;
    std::vector<Vector3> points_;
    std::vector<Matrix4x4> bones_;
    std::vector<uint32_t> order_;
    std::vector<uint64_t> keys_;
    RenderView camera_;
    bool hasCamera_ = false;
};

}  // namespace tarnwick
