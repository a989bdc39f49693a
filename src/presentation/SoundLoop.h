#pragma once

#include <string>

namespace tarnwick {

// A looping sound of the AudioManager held on while something lasts, such as a gun's spray:
// the component that knows when it starts and stops holds it, and holding it the way it already
// is changes nothing. Sound effects switched off silence it until its next start.
class SoundLoop {
public:
    // The AudioManager's name of the sound; silent when empty.
    std::string sound;

    // Starts the sound when it was not held, stops it when it was.
    void Hold(bool on);
    bool held() const { return held_; }

private:
    bool held_ = false;
};

}  // namespace tarnwick
