/*
 * Works out the screen rectangle of a renderer from a handful of world points. Of first turns away
 * renderers that are disabled or see-through, then gathers the mesh's box corners and a line's
 * points, projects each one and grows a rectangle around those that count. SceneBoxes uses the
 * same Corners to build its boxes, which can come back here as `hiding` to drop covered points.
 * Only these points are tested, never the surface between them.
 */
#include "platform/render/ScreenExtent.h"

#include <algorithm>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialVocabulary.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneBoxes.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace tarnwick {

namespace {

constexpr float kUnseen = 0.01f;

const Mesh* MeshOf(const Renderer& renderer) {
    if (const auto* plain = dynamic_cast<const MeshRenderer*>(&renderer)) return plain->mesh;
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer))
        return skinned->mesh;
    return nullptr;
}

}  // namespace

// Adds to `into` without clearing it, and adds nothing for a missing or empty mesh. The box comes
// from the mesh's stored vertices, so a skinned mesh is measured without its bones.
void ScreenExtent::Corners(const Renderer& renderer, std::vector<Vector3>& into) {
    const Mesh* mesh = MeshOf(renderer);
    if (mesh == nullptr || mesh->vertices.empty()) return;
    Vector3 low = mesh->vertices.front(), high = low;
    for (const Vector3& vertex : mesh->vertices) {
        low = {std::min(low.x, vertex.x), std::min(low.y, vertex.y), std::min(low.z, vertex.z)};
        high = {std::max(high.x, vertex.x), std::max(high.y, vertex.y), std::max(high.z, vertex.z)};
    }
    const Matrix4x4& toWorld = renderer.transform().localToWorldMatrix();
    // The bits of `corner` choose low or high for x, y and z: corner 5 (binary 101) is high x, low
    // y, high z.
    for (int corner = 0; corner < 8; ++corner) {
        into.push_back(
            toWorld.MultiplyPoint3x4({(corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                                      (corner & 4) ? high.z : low.z}));
    }
}

// One visible material is enough to make the renderer count as seen. Empty slots are skipped, so a
// renderer with only empty slots is see-through, while one with no slots at all is not.
bool ScreenExtent::SeeThrough(const Renderer& renderer) {
    if (const auto* line = dynamic_cast<const LineRenderer*>(&renderer)) {
        if (line->color.a <= kUnseen) return true;
    }
    for (std::size_t slot = 0; slot < renderer.sharedMaterials.size(); ++slot) {
        const Material* material = renderer.drawnMaterial(slot);
        if (material == nullptr) continue;
        // The two alphas multiply, so either can hide the material: 1 times 0 gives 0.
        const float alpha = material->GetColor(MaterialVocabulary::kBaseColor).a *
                            material->GetColor(MaterialVocabulary::kColor).a;
        if (alpha > kUnseen) return false;
    }
    return !renderer.sharedMaterials.empty();
}

std::optional<Rect> ScreenExtent::Of(const Renderer& renderer, const Camera& camera,
                                     const SceneBoxes* hiding) {
    if (!renderer.isActiveAndEnabled() || SeeThrough(renderer)) return std::nullopt;
    const Matrix4x4& toWorld = renderer.transform().localToWorldMatrix();
    std::vector<Vector3> points;
    Corners(renderer, points);
    if (const auto* line = dynamic_cast<const LineRenderer*>(&renderer);
        line != nullptr && line->positionCount() >= 2) {
        for (const Vector3& point : line->positions())
            points.push_back(line->useWorldSpace ? point : toWorld.MultiplyPoint3x4(point));
    }
    const Vector2 screen = camera.screenSize();
    bool seen = false;
    // These zeros are never compared with a point: the first one that counts sets all four edges,
    // otherwise the rectangle would always stretch to the screen's corner at (0, 0).
    float left = 0, right = 0, bottom = 0, top = 0;
    const Vector3 eye = camera.transform().position();
    for (const Vector3& point : points) {
        const Vector3 on = camera.WorldToScreenPoint(point);
        // Points behind the camera have no usable screen position. They are left out singly, so a
        // renderer partly behind the camera gets the rectangle of its remaining points.
        if (on.z <= 0.0f || (hiding != nullptr && hiding->Block(eye, point))) continue;
        left = seen ? std::min(left, on.x) : on.x;
        right = seen ? std::max(right, on.x) : on.x;
        bottom = seen ? std::min(bottom, on.y) : on.y;
        top = seen ? std::max(top, on.y) : on.y;
        seen = true;
    }
    // Cutting can turn the edges around: a span from -30 to -5 becomes left 0 and right -5, which
    // the check below reads as off the screen.
    left = std::max(left, 0.0f);
    bottom = std::max(bottom, 0.0f);
    right = std::min(right, screen.x);
    top = std::min(top, screen.y);
    // A line straight across the screen is a rectangle no taller than a pixel, but there.
    if (!seen || right < left || top < bottom) return std::nullopt;
    return Rect{left, bottom, right - left, top - bottom};
}

}  // namespace tarnwick
