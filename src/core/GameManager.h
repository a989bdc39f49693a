#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace tarnwick {

// Starts each run of the game: the outside services, the level counter, the time scale,
// and the choice between the saved-game road and the first-run road.
class GameManager : public Component {
public:
    GameManager() = default;
    GameManager(int currentLevel, float timeScale)
        : currentLevel(currentLevel), timeScale(timeScale) {}

    static GameManager* Instance();

    // Count of cars loaded into the paint shop so far.
    int currentLevel = 0;
    // Written to the global time scale before the first frame.
    float timeScale = 1.0f;
    bool tutorialIsDone = false;

    template <class V>
    void Fields(V& v) {
        v("currentLevel", currentLevel, Range{0, 1e9});
        v("timeScale", timeScale, Range{0.01, 100});
    }

    void UpdateReferenceAndStartFirstLevel();
    void InitCallback();
    void OnGameShown(bool isGameShown);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace tarnwick
