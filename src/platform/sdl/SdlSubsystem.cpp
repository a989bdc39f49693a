#include "platform/sdl/SdlSubsystem.h"

#include <SDL.h>

namespace tarnwick {

std::unique_ptr<SdlSubsystem> SdlSubsystem::Start(uint32_t flags, std::string& error) {
    if (SDL_InitSubSystem(flags) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlSubsystem>(new SdlSubsystem(flags));
}

std::unique_ptr<SdlSubsystem> SdlSubsystem::StartVideo(std::string& error) {
    // Where no display server is named there is none to reach: SDL would only fall back to its
    // off-screen driver, after libraries that look for one have printed their complaints.
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr && !HasDisplayServer()) {
        error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    return StartWithOpenGl(error);
}

std::unique_ptr<SdlSubsystem> SdlSubsystem::StartOffscreenVideo(std::string& error) {
    // An environment variable outranks this hint, so a test or a user can still pick a driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    return StartWithOpenGl(error);
}

std::unique_ptr<SdlSubsystem> SdlSubsystem::StartWithOpenGl(std::string& error) {
    std::unique_ptr<SdlSubsystem> video = Start(SDL_INIT_VIDEO, error);
    if (!video) {
        error = "no video (" + error + ")";
        return nullptr;
    }
    // Unloading the OpenGL driver (as SDL does when its last window goes, or when video stops)
    // leaves Mesa's blocks behind unreachable; the system takes the driver back at exit
    // anyway. So it is loaded once here and kept for the life of the process, and video stays
    // up with it. Every window and context is still destroyed by its owner.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = std::string("no OpenGL driver: ") + SDL_GetError();
        return nullptr;
    }
    return video;
}

bool SdlSubsystem::HasDisplayServer() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = SDL_getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

SdlSubsystem::~SdlSubsystem() {
    // Video stays up for the life of the process with its OpenGL driver (see StartWithOpenGl).
    const uint32_t flags = flags_ & ~static_cast<uint32_t>(SDL_INIT_VIDEO);
    if (flags != 0) SDL_QuitSubSystem(flags);
}

}  // namespace tarnwick
