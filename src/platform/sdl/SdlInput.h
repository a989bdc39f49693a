#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/sdl/ScreenMapping.h"

union SDL_Event;

namespace tarnwick {

// The player's hands at a window, from SDL's events: the mouse is one touch (it begins on the
// press, moves or stays while held and ends in the frame it lifts), each finger of a touch
// screen is a touch of its own, the mouse wheel turns (its notches gathered over the frame),
// and Escape (or a device's back key), Space, Enter and F11 are keys. Events gather between samples
// and nothing is lost to a fast hand: a press and release inside one frame still show as a touch
// that began, then one that ended in the next frame. Positions are screen pixels from the
// bottom-left corner of the game's screen; a press over the bars beside a letterboxed screen is
// no touch, though one that began on the screen follows the finger over them.
class SdlInput : public InputSource {
public:
    static constexpr std::size_t kMostTouches = 10;

    SdlInput();

    // Where the game's screen lies in the window, for the events that follow.
    void SetScreen(const ScreenMapping& mapping) { mapping_ = mapping; }
    // Mouse, finger and key events, and the window losing the player's attention: then every
    // touch down is cancelled (reported so in the next sample) and no key is held any more,
    // since their releases will go to another window.
    void HandleEvent(const SDL_Event& event);

    void Sample(InputState& state) override;

private:
    // The mouse's touch, told apart from SDL's finger ids.
    static constexpr int64_t kMouse = INT64_MIN;

    struct Contact {
        int64_t source = kMouse;
        int fingerId = 0;
        Vector2 pressedAt;
        Vector2 position;
        // Where the last sample saw it.
        Vector2 reported;
        bool beganReported = false;
        bool lifted = false;
        bool canceled = false;
        bool gone = false;
    };

    void Press(int64_t source, Vector2 at);
    void Move(int64_t source, Vector2 to);
    void Lift(int64_t source, Vector2 at);
    void ChangeKey(int32_t symbol, bool down, bool repeat);
    void CancelAll();
    Contact* Find(int64_t source);
    int FreeFingerId() const;
    void WriteTouch(Contact& contact, InputState& state);
    void WritePointer(InputState& state);

    ScreenMapping mapping_;
    std::vector<Contact> contacts_;
    Vector2 mouse_;
    Vector2 mouseReported_;
    Vector2 wheel_;
    bool pointerWasHeld_ = false;
    std::bitset<static_cast<std::size_t>(Key::Count)> keysDown_;
    std::bitset<static_cast<std::size_t>(Key::Count)> keysHeld_;
};

}  // namespace tarnwick
