#pragma once

#include "platform/services/Application.h"

namespace tarnwick {

// What the game asked of the window's program during a frame, for the loop to act on once the
// frame is over.
class ProgramRequests : public Application {
public:
    void Quit() override { quit = true; }
    void StartOver() override { startOver = true; }

    bool quit = false;
    bool startOver = false;
};

}  // namespace tarnwick
