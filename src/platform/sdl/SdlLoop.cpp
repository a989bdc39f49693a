/*
 * Drains SDL's event queue into the window, the input and the rumble, noting on the way whether
 * the game was closed or changed focus, and wraps SDL's wait, clock and delay.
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
        window.HandleEvent(event);
        // Passed on for each event, since the window may have changed its mapping on this very
        // one.
        input.SetScreen(window.mapping());
        input.HandleEvent(event);
        if (rumble != nullptr) rumble->HandleEvent(event);
        if (event.type == SDL_QUIT) news.closed = true;
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == window.id()) {
            // Later events overwrite earlier ones: lost, then gained, ends as true.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) news.focused = false;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) news.focused = true;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) news.closed = true;
        }
    }
    return news;
}

void SdlLoop::WaitForEvent(int milliseconds) {
    // With no event to fill, SDL leaves the one that came in the queue for Pump.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

double SdlLoop::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlLoop::Sleep(double seconds) {
    // Fractions of a millisecond are cut off: 0.0167 seconds sleeps for 16 ms.
    if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace tarnwick
