#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlSubsystem.h"
#include "platform/sdl/SdlWindow.h"
#include "support/OneDrawingThread.h"
#include "testing/CapturingLog.h"

namespace tarnwick {

// A window on SDL's off-screen driver and the input fed from it, with events pushed onto SDL's
// own queue as the system would post them and taken off it as the game loop does. A test
// without SDL video here skips.
class SdlWindowRig {
public:
    // Answers false, with why set, where no window can be opened.
    bool Open(std::string& why) {
        DrawOnOneThread();
        video = SdlSubsystem::StartOffscreenVideo(why);
        if (video) window = SdlWindow::Open({}, log, why);
        if (!window) return false;
        Pump();
        return true;
    }

    void Push(SDL_Event event) { SDL_PushEvent(&event); }

    // The left mouse button (or another) at a point of the window, in its points from the
    // top-left corner.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = window->id();
            event.motion.which = which;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.windowID = window->id();
            event.button.which = which;
            event.button.button = button;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = x;
            event.button.y = y;
        }
        Push(event);
    }
    void Press(int x, int y) { Mouse(SDL_MOUSEBUTTONDOWN, x, y); }
    void MoveTo(int x, int y) { Mouse(SDL_MOUSEMOTION, x, y); }
    void Release(int x, int y) { Mouse(SDL_MOUSEBUTTONUP, x, y); }

    // A finger of a touch screen, at fractions of the window's size.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.windowID = window->id();
        Push(event);
    }

    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = window->id();
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = key;
        Push(event);
    }

    // The mouse wheel turned by so many notches (fractions for a touchpad), as a device that
    // reports it one way or the other round.
    void Wheel(float x, float y, bool flipped = false, Uint32 which = 0) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = window->id();
        event.wheel.which = which;
        event.wheel.preciseX = x;
        event.wheel.preciseY = y;
        event.wheel.x = static_cast<Sint32>(x);
        event.wheel.y = static_cast<Sint32>(y);
        event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        Push(event);
    }

    void WindowEvent(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window->id();
        event.window.event = what;
        Push(event);
    }

    // Takes every event off the queue to the window, then the input, as the game loop does.
    void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            window->HandleEvent(event);
            input.SetScreen(window->mapping());
            input.HandleEvent(event);
        }
    }

    CapturingLog log;
    std::unique_ptr<SdlSubsystem> video;
    std::unique_ptr<SdlWindow> window;
    SdlInput input;
};

}  // namespace tarnwick
