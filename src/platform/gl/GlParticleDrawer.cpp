/*
 * Draws the particles of all the listed effects as instances of one unit square. The constructor
 * records the buffer layout in a vertex array once; each Draw then has Collect flatten the live
 * particles into data_, copies that into the instance buffer and issues a single call. The depth
 * mask and blending are put back afterwards for whatever draws next.
 */
#include "platform/gl/GlParticleDrawer.h"

#include "platform/gl/GlShaderLibrary.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/RenderList.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace tarnwick {

namespace {

// Centre and size, then colour.
constexpr int kFloatsPerParticle = 8;

// Two triangles, six corners, one unit across, so multiplying by a particle's size gives its full
// width. The draw call's vertex count of 6 must match.
constexpr float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                              -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};

}  // namespace

GlParticleDrawer::GlParticleDrawer(GlShaderLibrary& shaders) : shaders_(shaders) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &corners_);
    glGenBuffers(1, &instances_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // Each attribute pointer remembers the buffer bound when it is set. Draw later replaces this
    // buffer's storage under the same name, so the layout never needs setting again.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const auto stride = static_cast<GLsizei>(kFloatsPerParticle * sizeof(float));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    // A divisor of 1 moves on once per instance, while the corners move on per vertex: all six
    // corners share one centre, size and colour.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

GlParticleDrawer::~GlParticleDrawer() {
    glDeleteBuffers(1, &corners_);
    glDeleteBuffers(1, &instances_);
    glDeleteVertexArrays(1, &vao_);
}

void GlParticleDrawer::Collect(Runtime& runtime) {
    data_.clear();
    for (const Component* member : runtime.list(Phase::Particles).members()) {
        // The list can hold empty places. The cast below is unchecked and relies on this phase
        // holding only particle systems.
        if (member == nullptr) continue;
        const auto& effect = static_cast<const ParticleSystem&>(*member);
        if (effect.particleCount() == 0) continue;
        // Local particles are carried by their effect's transform; the others are already in world
        // space. The matrix moves only the centre, so size gets its own scale.
        const bool local = effect.simulationSpace == ParticleSystem::Space::Local;
        const Matrix4x4& toWorld =
            local ? effect.transform().localToWorldMatrix() : Matrix4x4::identity;
        const float sizeScale = effect.DrawnSizeScale();
        for (const ParticleSystem::Particle& particle : effect.particles()) {
            const Vector3 at = toWorld.MultiplyPoint3x4(particle.position);
            const Color& c = particle.color;
            data_.insert(data_.end(),
                         {at.x, at.y, at.z, particle.size * sizeScale, c.r, c.g, c.b, c.a});
        }
    }
    drawn_ = static_cast<int>(data_.size() / kFloatsPerParticle);
}

void GlParticleDrawer::Draw(Runtime& runtime, const RenderView& view) {
    Collect(runtime);
    GlProgram* program = shaders_.Program(GlShaderLibrary::ProgramId::Particles);
    if (drawn_ == 0 || program == nullptr) return;
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const std::size_t bytes = data_.size() * sizeof(float);
    // Doubling leaves room to grow: 1000 bytes reserve 2000, so 1500 later fits, and 2400 raises
    // it to 4800. It never shrinks.
    if (bytes > capacity_) capacity_ = bytes * 2;
    // Fresh storage every frame spares the driver from waiting for an earlier draw that still
    // reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data_.data());
    glUseProgram(program->id());
    program->Set("uView", view.view);
    program->Set("uProjection", view.projection);
    glEnable(GL_DEPTH_TEST);
    // The scene still hides particles behind it, but they do not cut holes in each other.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, drawn_);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace tarnwick
