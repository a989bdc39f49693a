/*
 * Owns a framebuffer with a colour and a depth renderbuffer, and puts back the framebuffer
 * bindings it changes. Bind and Unbind go in pairs around the drawing, with the earlier binding
 * and viewport kept in the object between them. Read needs no Bind, since it attaches itself for
 * reading.
 */
#include "platform/gl/GlFramebuffer.h"

#include <vector>

#include "platform/render/Texture.h"

namespace tarnwick {

std::unique_ptr<GlFramebuffer> GlFramebuffer::Create(int width, int height, std::string& error) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &most);
    // Checked before any GL object is made, as storage beyond the driver's limit is a GL error.
    if (width < 1 || height < 1 || width > most || height > most) {
        error = "an image of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels cannot be drawn (1 to " + std::to_string(most) + " a side)";
        return nullptr;
    }
    // From here on the destructor frees what was made, so a failure below only has to return.
    std::unique_ptr<GlFramebuffer> target(new GlFramebuffer(width, height));
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target->previous_);
    glGenFramebuffers(1, &target->framebuffer_);
    glGenRenderbuffers(1, &target->colour_);
    glGenRenderbuffers(1, &target->depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, target->colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, target->depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              target->colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->depth_);
    // The status is that of the bound framebuffer, so it is asked before the earlier one is bound
    // again, which happens on success and failure alike.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target->previous_));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the driver cannot draw off screen at " + std::to_string(width) + " x " +
                std::to_string(height);
        return nullptr;
    }
    return target;
}

GlFramebuffer::~GlFramebuffer() {
    // GL ignores names of 0, but the context that made these must be current.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
}

void GlFramebuffer::Bind() {
    // There is room for one earlier state: a second Bind before Unbind would save this framebuffer
    // as the one to go back to.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

void GlFramebuffer::Unbind() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2],
               previousViewport_[3]);
}

std::unique_ptr<Texture> GlFramebuffer::Read(std::string name) const {
    // Four bytes a pixel, so 640 x 480 takes 1228800.
    std::vector<uint8_t> rgba(static_cast<std::size_t>(width_) * height_ * 4);
    GLint bound = 0;
    // Only the read binding is swapped, so a target bound for drawing stays bound.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(bound));
    return std::make_unique<Texture>(std::move(name), width_, height_, std::move(rgba));
}

}  // namespace tarnwick
