#pragma once

#include <optional>

namespace tarnwick {

class SdlInput;
class SdlRumble;
class SdlWindow;

// The window's side of the game loop: the events SDL gathered since the last frame, handed to
// the window, the input and the rumble, and SDL's clock to pace frames by.
class SdlLoop {
public:
    // What the events said about the game as a whole.
    struct News {
        bool closed = false;
        // Whether the player last turned away from the window (it lost focus) or back to it
        // (it gained focus, or they pressed in it) in these events, if either happened. A
        // press is a return of its own: it can come before the focus does (SDL hands focus on
        // a moment later) or with none at all (a desktop where nothing hands it out).
        std::optional<bool> attention;
        // Whether it was last minimised (or hidden) or brought back, if either happened.
        std::optional<bool> minimised;
        // Any event at all came.
        bool anything = false;
    };

    // Takes every waiting event: the window first (a resize reaches the input before the
    // touches that follow it), then the input, then the rumble (null: none).
    static News Pump(SdlWindow& window, SdlInput& input, SdlRumble* rumble);
    // Waits until an event comes, or the milliseconds pass, sleeping meanwhile; true when one
    // came.
    static bool WaitForEvent(int milliseconds);
    // Seconds on a steady clock.
    static double Now();
    static void Sleep(double seconds);
};

}  // namespace tarnwick
