#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Animator;

// Ties the phases of a level together with timed routines. This holds the new-game opening
// that runs when the player starts a car from the garage.
class AnimationsManager : public Component {
public:
    static AnimationsManager* Instance();

    // Spotlight: states "SpotLightAppear", "SpotLightDisappear".
    Ref<Animator> spotLightAnimator;
    // The turntable carrying the car.
    Ref<Animator> carBaseAnimator;

    template <class V>
    void Fields(V& v) {
        v("spotLightAnimator", spotLightAnimator);
        v("carBaseAnimator", carBaseAnimator);
    }

    void StartNewGameRoutine();

protected:
    void Awake() override;

private:
    Routine NewGameStartingRoutine();
};

}  // namespace tarnwick
