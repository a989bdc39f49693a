#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace tarnwick {

// An OpenGL 3.3 core context that shows nothing: a hidden window of SDL's offscreen video
// driver (Mesa's llvmpipe where there is no display), current on the thread that made it. For
// the tests and benchmark of the drawing, which draw into off-screen framebuffers.
class OffscreenGlContext {
public:
    // Null, with `error` set to one line, when no such context can be made here.
    static std::unique_ptr<OffscreenGlContext> Create(std::string& error);
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;
    ~OffscreenGlContext();

private:
    OffscreenGlContext() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace tarnwick
