#pragma once

#include <epoxy/gl.h>

#include <initializer_list>
#include <span>

namespace tarnwick {

// Vertices made on the CPU every frame (lines, sprites, the interface): one buffer with a
// fixed layout of float attributes, filled once per frame and drawn in ranges. The buffer
// grows to the largest frame and is then reused.
class GlVertexStream {
public:
    // The number of floats of each attribute, in location order.
    explicit GlVertexStream(std::initializer_list<int> attributeSizes);
    GlVertexStream(const GlVertexStream&) = delete;
    GlVertexStream& operator=(const GlVertexStream&) = delete;
    ~GlVertexStream();

    int floatsPerVertex() const { return stride_; }
    void Upload(std::span<const float> floats);
    void Bind() const;
    // Triangles, from the vertex `first`.
    void Draw(int first, int count) const;

private:
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    int stride_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace tarnwick
