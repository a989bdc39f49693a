/*
 * Adds the object's mesh to the render list at its world matrix, or nothing without a mesh.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderList.h"
#include "platform/scene/Transform.h"

namespace tarnwick {

void MeshRenderer::AddTo(RenderList& list) const {
    if (mesh == nullptr) return;
    list.Add(*this, RenderItem::Kind::Mesh, transform().localToWorldMatrix()).mesh = mesh;
}

}  // namespace tarnwick
