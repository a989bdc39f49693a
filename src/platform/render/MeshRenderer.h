#pragma once

#include "platform/render/Renderer.h"

namespace tarnwick {

class Mesh;

// Draws a mesh where its object stands, one material per slot. The mesh is a data asset,
// shared by every renderer that shows it.
class MeshRenderer : public Renderer {
public:
    Mesh* mesh = nullptr;

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("mesh", mesh);
    }

protected:
    void AddTo(RenderList& list) const override;
};

}  // namespace tarnwick
