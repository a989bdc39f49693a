/*
 * Adds one item to the render list, carrying the mesh and its bones' matrices, and adds nothing
 * when no mesh is set.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/render/RenderList.h"
#include "platform/scene/Transform.h"

namespace tarnwick {

void SkinnedMeshRenderer::AddTo(RenderList& list) const {
    if (mesh == nullptr) return;
    const Matrix4x4& world = transform().localToWorldMatrix();
    RenderItem& item = list.Add(*this, RenderItem::Kind::SkinnedMesh, world);
    item.mesh = mesh;
    list.AddBones(item, bones, world);
}

}  // namespace tarnwick
