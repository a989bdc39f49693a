#pragma once

#include <vector>

#include "platform/gl/GlShaderLibrary.h"
#include "platform/gl/GlVertexStream.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/render/Material.h"

namespace tarnwick {

class GlMaterialBinder;
class GlMeshCache;
class GlProgram;
class GlTextureCache;
class RenderList;
class WarnOnce;
struct RenderItem;
struct RenderView;

// Draws the render list in its order: meshes with each of their materials (a mesh has one set
// of triangles, so every slot draws all of it, the later over the earlier), sprites as
// squares of 100 pixels to the unit facing along their object's z, lines as ribbons turned to
// the camera. Opaque draws write depth; blended ones are drawn over it.
class GlSceneDrawer {
public:
    GlSceneDrawer(GlShaderLibrary& shaders, GlTextureCache& textures, GlMeshCache& meshes,
                  GlMaterialBinder& binder, WarnOnce& warnings);

    // `view` is the list's camera with its projection fitted to the target's shape.
    void Draw(const RenderList& list, const RenderView& view, float time);

private:
    // Where an item's vertices lie in the stream.
    struct Range {
        int first = 0;
        int count = 0;
    };

    void BuildStream(const RenderList& list, const RenderView& view);
    void AddSprite(const RenderItem& item);
    void AddLine(const RenderList& list, const RenderItem& item, const RenderView& view);
    void AddVertex(const Vector3& position, const Vector3& normal, float u, float v);
    void DrawItem(const RenderList& list, const RenderItem& item, std::size_t index);
    // A material (or none) drawing what is bound: `draw` issues the GL draw. The sweep span is
    // the front and back of a mesh along its length (none for sprites and lines).
    template <class Issue>
    void DrawWith(const Material* material, const RenderItem& item, const Matrix4x4& model,
                  Color tint, Vector2 sweepSpan, Issue issue);
    void SetBlending(bool blended);
    void WarnNoMaterial(const RenderItem& item);

    GlShaderLibrary& shaders_;
    GlTextureCache& textures_;
    GlMeshCache& meshes_;
    GlMaterialBinder& binder_;
    WarnOnce& warnings_;
    // What sprites and lines without a material are drawn with.
    const Material plain_{"Unlit", "Plain"};
    GlVertexStream stream_{3, 3, 2};
    std::vector<float> vertices_;
    std::vector<Range> ranges_;
    Matrix4x4 view_;
    Matrix4x4 projection_;
    float time_ = 0.0f;
    int blended_ = -1;
};

}  // namespace tarnwick
