#pragma once

#include <string>
#include <vector>

namespace tarnwick {

class Runtime;

// Whether the player can reach what they may tap in the scene now: no enabled tap volume of an
// active object whose Tappable takes taps (a paint can waiting for its colour, a chest once the
// shuffle is over) is shown cut by the screen's edge, and no part of the interface takes the
// tap at its centre. One the camera does not show at all waits for the camera.
class TapTargetCheck {
public:
    // One line per target out of reach, naming it and where its volume shows on the screen.
    static void Faults(Runtime& runtime, std::vector<std::string>& faults);
};

}  // namespace tarnwick
