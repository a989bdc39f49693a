/*
 * Draws a frame's render list: meshes from their cached buffers, sprites and lines from one vertex
 * stream rebuilt for every Draw. BuildStream first writes the sprites and lines in item order and
 * notes each item's range. The items are then visited in the list's draw order, where DrawItem
 * picks the geometry and DrawWith sets the program, blending, uniforms and material before issuing
 * the GL call. The view, projection and time are kept in members so that these steps share them.
 */
#include "platform/gl/GlSceneDrawer.h"

#include "platform/gl/GlMaterialBinder.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlTextureCache.h"
#include "platform/gl/WarnOnce.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace {

// A sprite's pixels per world unit.
constexpr float kPixelsPerUnit = 100.0f;

bool IsLit(ShaderKind kind) {
    return kind == ShaderKind::Lit || kind == ShaderKind::Paint ||
           kind == ShaderKind::PaintSwatch || kind == ShaderKind::StickerFill;
}

}  // namespace

GlSceneDrawer::GlSceneDrawer(GlShaderLibrary& shaders, GlTextureCache& textures,
                             GlMeshCache& meshes, GlMaterialBinder& binder, WarnOnce& warnings)
    : shaders_(shaders),
      textures_(textures),
      meshes_(meshes),
      binder_(binder),
      warnings_(warnings) {}

void GlSceneDrawer::Draw(const RenderList& list, const RenderView& view, float time) {
    view_ = view.view;
    projection_ = view.projection;
    time_ = time;
    // Neither 0 nor 1, so the first SetBlending of the frame sets GL's state whatever other
    // drawing left there.
    blended_ = -1;
    BuildStream(list, view);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a mesh with several materials be drawn again over itself at the same
    // depth.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    // Alpha has its own factors so that an opaque target stays opaque: a source alpha of 0.5 over
    // 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (uint32_t index : list.drawOrder())
        DrawItem(list, list.items()[index], index);
    // Also turns depth writes back on: with the mask off, a later clear of the depth buffer would
    // do nothing.
    SetBlending(false);
    glBindVertexArray(0);
}

void GlSceneDrawer::BuildStream(const RenderList& list, const RenderView& view) {
    vertices_.clear();
    ranges_.assign(list.items().size(), Range{});
    for (std::size_t i = 0; i < list.items().size(); ++i) {
        const RenderItem& item = list.items()[i];
        // Ranges count vertices, not floats: after one sprite of six vertices the next item starts
        // at 6. Mesh items add nothing and get a count of 0.
        const int first = static_cast<int>(vertices_.size()) / stream_.floatsPerVertex();
        if (item.kind == RenderItem::Kind::Sprite) AddSprite(item);
        if (item.kind == RenderItem::Kind::Line) AddLine(list, item, view);
        const int end = static_cast<int>(vertices_.size()) / stream_.floatsPerVertex();
        ranges_[i] = {first, end - first};
    }
    stream_.Upload(vertices_);
}

void GlSceneDrawer::AddVertex(const Vector3& p, const Vector3& n, float u, float v) {
    vertices_.insert(vertices_.end(), {p.x, p.y, p.z, n.x, n.y, n.z, u, v});
}

void GlSceneDrawer::AddSprite(const RenderItem& item) {
    const Sprite& sprite = *item.sprite;
    const Rect& rect = sprite.rect();
    // A rect of 200 by 100 pixels becomes 2 by 1 world units, centred on the origin. Its place in
    // the texture becomes coordinates: x 50 and width 100 in a texture 400 wide give u from 0.125
    // to 0.375.
    const float halfWidth = rect.width / kPixelsPerUnit * 0.5f;
    const float halfHeight = rect.height / kPixelsPerUnit * 0.5f;
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    if (const Texture* texture = sprite.texture();
        texture != nullptr && texture->width() > 0 && texture->height() > 0) {
        const auto w = static_cast<float>(texture->width());
        const auto h = static_cast<float>(texture->height());
        u0 = rect.x / w;
        v0 = rect.y / h;
        u1 = (rect.x + rect.width) / w;
        v1 = (rect.y + rect.height) / h;
    }
    const Vector3 n = Vector3::back;
    const Vector3 a{-halfWidth, -halfHeight, 0}, b{halfWidth, -halfHeight, 0};
    const Vector3 c{halfWidth, halfHeight, 0}, d{-halfWidth, halfHeight, 0};
    AddVertex(a, n, u0, v0);
    AddVertex(b, n, u1, v0);
    AddVertex(c, n, u1, v1);
    AddVertex(a, n, u0, v0);
    AddVertex(c, n, u1, v1);
    AddVertex(d, n, u0, v1);
}

void GlSceneDrawer::AddLine(const RenderList& list, const RenderItem& item,
                            const RenderView& view) {
    std::span<const Vector3> points = list.PointsOf(item);
    // With fewer than two points the loop does not run, so a last of 0 is never divided by.
    const float last = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector3 a = item.world.MultiplyPoint3x4(points[i]);
        const Vector3 b = item.world.MultiplyPoint3x4(points[i + 1]);
        const float ta = static_cast<float>(i) / last, tb = static_cast<float>(i + 1) / last;
        // Width follows the point's index, not the distance along the line: with 5 points and
        // widths from 0.2 to 0.6, the second segment goes from 0.3 to 0.4.
        const float wa = item.startWidth + (item.endWidth - item.startWidth) * ta;
        const float wb = item.startWidth + (item.endWidth - item.startWidth) * tb;
        const Vector3 toCamera = (view.position - a).Normalized();
        // At right angles to both the segment and the direction to the camera, so the flat strip
        // turns its breadth to the viewer.
        const Vector3 side = Vector3::Cross(b - a, toCamera).Normalized();
        // A segment seen end on, or of no length, has no breadth to show.
        if (side.SqrMagnitude() == 0.0f) continue;
        const Vector3 sa = side * (wa * 0.5f), sb = side * (wb * 0.5f);
        AddVertex(a - sa, toCamera, ta, 0.0f);
        AddVertex(b - sb, toCamera, tb, 0.0f);
        AddVertex(b + sb, toCamera, tb, 1.0f);
        AddVertex(a - sa, toCamera, ta, 0.0f);
        AddVertex(b + sb, toCamera, tb, 1.0f);
        AddVertex(a + sa, toCamera, ta, 1.0f);
    }
}

// Depth writes go off with blending so that a see-through surface does not hide what is drawn
// behind it later.
void GlSceneDrawer::SetBlending(bool blended) {
    const int wanted = blended ? 1 : 0;
    if (blended_ == wanted) return;
    blended_ = wanted;
    if (blended) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void GlSceneDrawer::WarnNoMaterial(const RenderItem& item) {
    if (!warnings_.First(WarnOnce::About::Material, item.mesh)) return;
    warnings_.Say("A renderer of the mesh " + MessageText::Quoted(item.mesh->name) +
                  " has a slot without a material; it is shown in magenta");
}

template <class Issue>
void GlSceneDrawer::DrawWith(const Material* material, const RenderItem& item,
                             const Matrix4x4& model, Color tint, Vector2 sweepSpan, Issue issue) {
    const ShaderKind kind = shaders_.KindOf(material);
    GlProgram& program = shaders_.ProgramFor(kind);
    const bool works = shaders_.Works(kind);
    glUseProgram(program.id());
    // A kind whose program does not work is drawn opaque, whatever its queue or colour.
    SetBlending(works && (item.renderQueue >= Material::kFirstBlendedQueue ||
                          GlMaterialBinder::Blended(kind, material)));
    const Matrix4x4 modelView = view_ * model;
    program.Set("uModelView", modelView);
    program.Set("uProjection", projection_);
    // The inverse transpose keeps normals at right angles to their surface when the model is
    // scaled unevenly.
    program.Set3x3("uNormalMatrix", modelView.Inverse().Transposed());
    program.Set("uLit", IsLit(kind) ? 1 : 0);
    program.Set("uTint", tint);
    program.Set("uTime", time_);
    program.Set("uSweepSpan", sweepSpan.x, sweepSpan.y);
    // Without a material the stand-in draws: there is nothing to bind.
    if (works && material != nullptr) binder_.Bind(kind, *material, program);
    issue();
}

void GlSceneDrawer::DrawItem(const RenderList& list, const RenderItem& item, std::size_t index) {
    std::span<const Material* const> materials = list.MaterialsOf(item);
    if (item.kind == RenderItem::Kind::Mesh || item.kind == RenderItem::Kind::SkinnedMesh) {
        const GlMeshCache::Drawable* drawable = meshes_.Get(*item.mesh);
        if (drawable == nullptr) return;
        auto issue = [&] {
            glBindVertexArray(drawable->vao);
            glDrawElements(GL_TRIANGLES, drawable->indexCount, GL_UNSIGNED_INT, nullptr);
        };
        const Vector2 span{drawable->front, drawable->back};
        if (materials.empty()) {
            WarnNoMaterial(item);
            DrawWith(nullptr, item, item.world, Color::white, span, issue);
        }
        for (const Material* material : materials) {
            if (material == nullptr) WarnNoMaterial(item);
            DrawWith(material, item, item.world, Color::white, span, issue);
        }
        return;
    }
    const Range range = ranges_[index];
    if (range.count == 0) return;
    const Material* material =
        materials.empty() || materials[0] == nullptr ? &plain_ : materials[0];
    const bool sprite = item.kind == RenderItem::Kind::Sprite;
    // AddLine has already placed its points in the world, while a sprite's corners are still
    // local.
    const Matrix4x4& model = sprite ? item.world : Matrix4x4::identity;
    DrawWith(material, item, model, item.color, Vector2::zero, [&] {
        if (sprite) {
            // Runs after the material is bound, so the sprite's texture replaces the material's
            // base map. The binder may have left another unit active, so the base unit is selected
            // again.
            glActiveTexture(GL_TEXTURE0 + GlShaderLibrary::kBaseUnit);
            glBindTexture(GL_TEXTURE_2D, textures_.Get(item.sprite->texture(), textures_.white()));
        }
        stream_.Bind();
        stream_.Draw(range.first, range.count);
    });
}

}  // namespace tarnwick
