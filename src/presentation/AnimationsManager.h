#pragma once

#include "platform/scene/Component.h"

namespace tarnwick {

class Animator;

// Ties the phases of a level together with timed routines. This holds the new-game opening
// that runs when the player starts a car from the garage.
class AnimationsManager : public Component {
public:
    ~AnimationsManager() override;

    static AnimationsManager* Instance() { return instance; }

    // Spotlight: states "SpotLightAppear", "SpotLightDisappear".
    Animator* spotLightAnimator = nullptr;
    // The turntable carrying the car.
    Animator* carBaseAnimator = nullptr;

    void StartNewGameRoutine();

protected:
    void Awake() override { instance = this; }

private:
    Routine NewGameStartingRoutine();

    static inline AnimationsManager* instance = nullptr;
};

}  // namespace tarnwick
