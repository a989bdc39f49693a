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
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key : uint8_t { Escape, Space, Enter, F11, Count };

// What the player is doing this frame, sampled once at the start of the frame.
struct InputState {
    std::vector<Touch> touches;
    // The mouse, or the first finger on a touch screen.
    Vector2 pointerPosition;
    bool pointerHeld = false;
    // Keys that went down in this frame, and keys held.
    std::bitset<static_cast<std::size_t>(Key::Count)> keysDown;
    std::bitset<static_cast<std::size_t>(Key::Count)> keysHeld;
    // The screen in pixels.
    Vector2 screenSize{1080.0f, 1920.0f};

    bool KeyDown(Key key) const { return keysDown.test(static_cast<std::size_t>(key)); }
    bool KeyHeld(Key key) const { return keysHeld.test(static_cast<std::size_t>(key)); }
};

}  // namespace tarnwick
