/*
 * Drains SDL's event queue into one News value, passing each event on to the window, the input and
 * the rumble along the way. Nothing is kept here between calls: the queue and the clock are SDL's.
 */
#include "platform/sdl/SdlLoop.h"

#include <SDL.h>

#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRumble.h"
#include "platform/sdl/SdlWindow.h"

namespace tarnwick {

SdlLoop::News SdlLoop::Pump(SdlWindow& window, SdlInput& input, SdlRumble* rumble) {
    News news;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        news.anything = true;
        window.HandleEvent(event);
        input.SetScreen(window.mapping());
        input.HandleEvent(event);
        if (rumble != nullptr) rumble->HandleEvent(event);
        if (event.type == SDL_QUIT) news.closed = true;
        // A held key sends further key-downs marked as repeats; only the first press counts as
        // back.
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
            news.back = true;
        }
        // Other windows share this queue, and their focus or closing must not be taken for this
        // one's.
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == window.id()) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    news.focused = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    news.focused = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    news.minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    news.minimised = false;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    news.closed = true;
                    break;
                default:
                    break;
            }
        }
    }
    return news;
}

bool SdlLoop::WaitForEvent(int milliseconds) {
    // With a null pointer SDL leaves the event in the queue, so the next Pump still gets it.
    return SDL_WaitEventTimeout(nullptr, milliseconds) == 1;
}

double SdlLoop::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlLoop::Sleep(double seconds) {
    // The cast drops part milliseconds: 0.0167 s waits 16 ms. The test keeps negative times from
    // reaching the unsigned conversion.
    if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace tarnwick
