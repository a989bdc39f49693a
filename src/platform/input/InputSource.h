#pragma once

#include "platform/input/InputState.h"

namespace tarnwick {

// Where the game's input comes from: the window's mouse and touch screen, a bot, a recording,
// or a test's script. The runtime samples it once at the start of every frame; game code reads
// only the sampled state.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Writes this frame's input over the state (keeping its buffers, so a frame allocates
    // nothing).
    virtual void Sample(InputState& state) = 0;
};

}  // namespace tarnwick
