#pragma once

#include <epoxy/gl.h>

#include <vector>

namespace tarnwick {

class GlShaderLibrary;
class Runtime;
struct RenderView;

// Draws every playing effect's particles (ParticleSystem::particles()) as soft round dots
// facing the camera, their size in world units and their own colour, blended over the scene
// without writing depth. All effects go in one instanced draw.
class GlParticleDrawer {
public:
    explicit GlParticleDrawer(GlShaderLibrary& shaders);
    GlParticleDrawer(const GlParticleDrawer&) = delete;
    GlParticleDrawer& operator=(const GlParticleDrawer&) = delete;
    ~GlParticleDrawer();

    void Draw(Runtime& runtime, const RenderView& view);
    // Particles drawn in the last frame.
    int drawn() const { return drawn_; }

private:
    void Collect(Runtime& runtime);

    GlShaderLibrary& shaders_;
    GLuint vao_ = 0;
    GLuint corners_ = 0;
    GLuint instances_ = 0;
    std::size_t capacity_ = 0;
    std::vector<float> data_;
    int drawn_ = 0;
};

}  // namespace tarnwick
