#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tarnwick {

class Mesh;
class WarnOnce;

// The GL side of the meshes: vertex and index buffers made the first time a mesh is drawn
// and again only when its version moves on. A mesh whose lists disagree is not drawn, said
// once. A mesh without normals gets smooth ones worked out from its triangles; one without
// texture coordinates gets (0, 0).
class GlMeshCache {
public:
    struct Drawable {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
        // The mesh's extent along its length: its front (largest x) and back (smallest x),
        // which a body's paint sweeps between.
        float front = 0.0f;
        float back = 0.0f;
        uint64_t version = 0;
        bool broken = false;
    };

    explicit GlMeshCache(WarnOnce& warnings) : warnings_(warnings) {}
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    ~GlMeshCache();

    // Null for a mesh that cannot be drawn.
    const Drawable* Get(const Mesh& mesh);

    int64_t uploads() const { return uploads_; }

private:
    void Upload(const Mesh& mesh, Drawable& drawable);
    void Interleave(const Mesh& mesh);

    WarnOnce& warnings_;
    std::unordered_map<const Mesh*, Drawable> drawables_;
    std::vector<float> scratch_;
    int64_t uploads_ = 0;
};

}  // namespace tarnwick
