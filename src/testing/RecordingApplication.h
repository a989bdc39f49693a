#pragma once

#include "platform/services/Application.h"

namespace tarnwick {

// Application double: counts what the game asked of the program.
class RecordingApplication : public Application {
public:
    void Quit() override { ++quits; }
    void StartOver() override { ++startOvers; }

    int quits = 0;
    int startOvers = 0;
};

}  // namespace tarnwick
