/*
 * Builds a tiny hidden SDL window with an OpenGL context on it and gives both back when the object
 * dies. Each failing step returns null, and from the window on the half-built object's destructor
 * undoes whatever had been made.
 */
#include "testing/gl/OffscreenGlContext.h"

#include <SDL.h>

namespace tarnwick {

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create(std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video driver: ") + SDL_GetError();
        return nullptr;
    }
    // Made only after the video start succeeded, because the destructor gives that start back
    // without checking.
    std::unique_ptr<OffscreenGlContext> made(new OffscreenGlContext());
    // SDL applies these attributes to windows and contexts created later, so they come before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    made->window_ =
        SDL_CreateWindow("tarnwick-offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (made->window_ == nullptr) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    made->context_ = SDL_GL_CreateContext(made->window_);
    if (made->context_ == nullptr) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    return made;
}

OffscreenGlContext::~OffscreenGlContext() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace tarnwick
