#pragma once

namespace tarnwick {

// Authored values of the bootstrap.
struct GameSettings {
    int currentLevel = 0;
    float timeScale = 1.0f;
};

}  // namespace tarnwick
