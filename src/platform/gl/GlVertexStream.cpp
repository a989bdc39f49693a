/*
 * Sets up a vertex array over one buffer of interleaved floats; each Upload then replaces the
 * buffer's contents and Draw issues triangles from it. The vertex array remembers the buffer and
 * the layout, so Bind is a single call. Draw binds nothing itself, so Bind must come first.
 */
#include "platform/gl/GlVertexStream.h"

#include <cstdint>

namespace tarnwick {

GlVertexStream::GlVertexStream(std::initializer_list<int> attributeSizes) {
    // The full stride is needed before the first attribute is described: sizes {2, 4} give 6
    // floats, or 24 bytes, with the second attribute at byte 8.
    for (int size : attributeSizes)
        stride_ += size;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    GLuint location = 0;
    std::intptr_t offset = 0;
    for (int size : attributeSizes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(stride_ * sizeof(float)),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        ++location;
        offset += size;
    }
    glBindVertexArray(0);
}

GlVertexStream::~GlVertexStream() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void GlVertexStream::Upload(std::span<const float> floats) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t bytes = floats.size_bytes();
    // Grows to twice the need: 1000 bytes against a capacity of 600 makes it 2000.
    if (bytes > capacity_) capacity_ = bytes * 2;
    // A fresh store each frame, so the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), floats.data());
}

void GlVertexStream::Bind() const {
    glBindVertexArray(vao_);
}

void GlVertexStream::Draw(int first, int count) const {
    if (count > 0) glDrawArrays(GL_TRIANGLES, first, count);
}

}  // namespace tarnwick
