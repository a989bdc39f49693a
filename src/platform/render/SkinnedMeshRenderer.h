#pragma once

#include <vector>

#include "platform/render/Renderer.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Mesh;
class Transform;

// Draws a mesh bent by bones: scene transforms (children of the object, moved by its
// animations) whose world matrices travel with the mesh in the render list; a bone that is
// gone stands where the object stands. A sibling of MeshRenderer, not a kind of it: a search
// for one never finds the other.
class SkinnedMeshRenderer : public Renderer {
public:
    Mesh* mesh = nullptr;
    std::vector<Ref<Transform>> bones;

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("mesh", mesh);
        v("bones", bones);
    }

protected:
    void AddTo(RenderList& list) const override;
};

}  // namespace tarnwick
