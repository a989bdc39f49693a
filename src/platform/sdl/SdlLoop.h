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
        // The window's last change of focus in these events, if any.
        std::optional<bool> focused;
        // Whether it was last minimised (or hidden) or brought back, if either happened.
        std::optional<bool> minimised;
        // The back key (Escape, a phone's back button) went down.
        bool back = false;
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
