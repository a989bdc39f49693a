#pragma once

namespace tarnwick {

// What the game may ask of the program it runs in: to end, or to start a fresh game on the same
// settings store (which the game has cleared first). Either happens after the frame that asked,
// so that frame ends whole.
class Application {
public:
    virtual ~Application() = default;
    virtual void Quit() = 0;
    virtual void StartOver() = 0;
};

}  // namespace tarnwick
