/*
 * Checks what a GameManager does when it is created and started, using a recorded bus and fake
 * settings, analytics and social services. Tests first fill the settings, then build the scene,
 * call Load and, where the first frame matters, Step. The stored keys decide which events are
 * raised and which level is kept.
 */
#include <gmock/gmock.h>

#include "core/GameManager.h"
#include "support/BusRecorder.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;

class GameManagerTest : public SceneTest {
protected:
    GameManager& Build(int currentLevel = 3, float timeScale = 1.0f) {
        // The recorder is attached before the manager exists, so events raised during its startup
        // cannot be missed.
        recorder.Attach(Create("EventManager").AddComponent<EventManager>());
        return Create("GameManager").AddComponent<GameManager>(currentLevel, timeScale);
    }
    BusRecorder recorder;
};

TEST_F(GameManagerTest, EmptyStoreTakesTheFirstRunRoadInOrder) {
    Build();
    Load();
    Step();
    EXPECT_THAT(recorder.events, ElementsAre("DisableGarageDisplay", "No Save Initialize Game",
                                             "Update Reference Event", "Gameplay Starting Routine",
                                             "First Game Ever"));
}

TEST_F(GameManagerTest, SavedCarTakesTheSavedRoadAndKeepsTheAuthoredLevelWithoutALevelKey) {
    // This key alone switches to the saved road; with no level key stored, the authored 3 stays.
    world.settings.SetString("CurrentCar", "0,-1");
    GameManager& manager = Build(3);
    Load();
    Step();
    EXPECT_THAT(recorder.events, ElementsAre("PlayerDatabase:Load Data Coming"));
    EXPECT_EQ(manager.currentLevel, 3);
}

TEST_F(GameManagerTest, RestoresTheLevelCounterOnCreationAndIgnoresOneOfTheWrongKind) {
    world.settings.SetInt("CurrentLevel", 12);
    GameManager& restored = Build(3);
    Load();
    EXPECT_EQ(restored.currentLevel, 12);
    EXPECT_EQ(GameManager::Instance(), &restored);

    // The same key now holds text, so the second manager keeps its authored 5 instead of 12.
    world.settings.SetString("CurrentLevel", "twelve");
    GameManager& other = Create("Second").AddComponent<GameManager>(5, 1.0f);
    EXPECT_EQ(other.currentLevel, 5);
}

TEST_F(GameManagerTest, StartsTheServicesAndSetsTheAuthoredTimeScaleBeforeTheFirstFrame) {
    Build(0, 0.5f);
    Load();
    EXPECT_EQ(world.analytics.initializeCount(), 1);
    EXPECT_EQ(world.social.initCount, 1);
    EXPECT_EQ(world.social.activateAppCount, 1);  // initialised at once, then activated
    Step();
    EXPECT_FLOAT_EQ(runtime.time().timeScale(), 0.5f);
}

TEST_F(GameManagerTest, SocialScreensPauseTheGameAndUncoveringResumesAtNormalSpeed) {
    Build(0, 0.5f);
    Load();
    Step();
    world.social.CoverGame(false);
    EXPECT_EQ(runtime.time().timeScale(), 0.0f);
    world.social.CoverGame(true);
    // Resuming sets the speed to 1, not back to the authored 0.5.
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
}

TEST_F(GameManagerTest, SocialServiceThatFailsIsLoggedAndAnAlreadyStartedOneIsOnlyActivated) {
    world.social.failInit = true;
    Build();
    Load();
    EXPECT_TRUE(world.log.Contains("social platform"));
    EXPECT_EQ(world.social.activateAppCount, 0);

    // The count stays at the one failed attempt, since a service that is already running is
    // activated without another init.
    world.social.alreadyInitialized = true;
    Create("Second").AddComponent<GameManager>();
    EXPECT_EQ(world.social.initCount, 1);
    EXPECT_EQ(world.social.activateAppCount, 1);
}

}  // namespace
}  // namespace tarnwick
