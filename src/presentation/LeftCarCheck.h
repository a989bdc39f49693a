#pragma once

#include <string>
#include <vector>

namespace tarnwick {

class Runtime;

// Whether anything of the last car is still to be seen once it has left the paint shop: on the
// garage screen, in the shop and in the treasure room, no part of the car (its body, sticker
// surfaces and films, all under the level's car parent), its laser trail and trail markers, nor
// the laser may be drawn where the main camera sees it and the interface does not hide it.
class LeftCarCheck {
public:
    // One line per leftover: the screen, what of the car shows, how many of its parts and
    // where on the screen.
    static void Faults(Runtime& runtime, std::vector<std::string>& faults);
};

}  // namespace tarnwick
