#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>

namespace tarnwick {

class Texture;

// An off-screen target of a size: colour (RGBA8) and depth. Drawing into it while it is bound
// leaves the window alone; its pixels are read back as a texture.
class GlFramebuffer {
public:
    // Null, with `error` set to one line, when the driver cannot make one of that size.
    static std::unique_ptr<GlFramebuffer> Create(int width, int height, std::string& error);
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;
    ~GlFramebuffer();

    int width() const { return width_; }
    int height() const { return height_; }
    // Binds it for drawing (and the viewport to its size), remembering what was bound.
    void Bind();
    // Binds again what was bound before.
    void Unbind();
    // Its pixels, bottom row first.
    std::unique_ptr<Texture> Read(std::string name) const;

private:
    GlFramebuffer(int width, int height) : width_(width), height_(height) {}

    int width_;
    int height_;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    GLint previous_ = 0;
    GLint previousViewport_[4] = {};
};

}  // namespace tarnwick
