#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Vector2.h"

namespace tarnwick {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in this frame, in screen pixels from the bottom-left corner.
// A touch is still reported, with phase Ended, in the frame in which it lifts.
// deltaPosition is its movement since the previous frame (zero in the frame it began).
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key : uint8_t { Escape, Space, Enter, F11, Count };

// What the player is doing this frame, sampled once at the start of the frame.
struct InputState {
    // The fingers in the order they went down: touch 0 is the first finger still on the
    // screen.
    std::vector<Touch> touches;
    // The mouse, or the first finger on a touch screen, and its movement since the previous
    // frame.
    Vector2 pointerPosition;
    Vector2 pointerDelta;
    // The mouse button (or the first finger) is down; it went down or up in this frame.
    bool pointerHeld = false;
    bool pointerDown = false;
    bool pointerUp = false;
    // The mouse wheel's turn in this frame, in notches: y away from the player, x to the right.
    Vector2 wheel;
    // Keys that went down in this frame, and keys held.
    std::bitset<static_cast<std::size_t>(Key::Count)> keysDown;
    std::bitset<static_cast<std::size_t>(Key::Count)> keysHeld;
    // The screen in pixels.
    Vector2 screenSize{1080.0f, 1920.0f};

    std::size_t touchCount() const { return touches.size(); }
    bool KeyDown(Key key) const { return keysDown.test(static_cast<std::size_t>(key)); }
    bool KeyHeld(Key key) const { return keysHeld.test(static_cast<std::size_t>(key)); }

    // No touches, no keys, no turn of the wheel, the pointer at rest where it was; the screen
    // size stays. Keeps the
    // touch list's storage.
    void ClearInput() {
        touches.clear();
        pointerDelta = Vector2::zero;
        pointerHeld = pointerDown = pointerUp = false;
        wheel = Vector2::zero;
        keysDown.reset();
        keysHeld.reset();
    }
};

}  // namespace tarnwick
