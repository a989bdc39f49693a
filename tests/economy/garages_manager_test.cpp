/*
 * Checks how the row of garages is generated, restored from saved keys and moved along by bus
 * events. The fixture builds a bus with a recorder, the animation director and a small row; each
 * test then loads the scene and sends a first-start, load, begin-level or unlock event. Results
 * are read from three places that have to agree: the player's current garage and car, the keys in
 * the settings, and the recorded order of events. Saved keys must be written before the load event
 * is sent, since that is when they are read.
 */
#include <memory>

#include <gmock/gmock.h>

#include "core/EventNames.h"
#include "data/CarData.h"
#include "data/Garage.h"
#include "data/LevelReference.h"
#include "data/PlayerDatabase.h"
#include "data/PlayerDatabaseVariable.h"
#include "economy/GaragesManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "presentation/AnimationsManager.h"
#include "support/BusRecorder.h"
#include "support/GarageRow.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;

// The row of the worked example: 100 coins, x1.5 per slot, x2 per garage, 3 cars, 2 garages.
class GaragesManagerTest : public SceneTest {
protected:
    void SetUp() override {
        recorder.Attach(Create("EventManager").AddComponent<EventManager>());
        GameObject& shop = Create("Paint Shop");
        // The test of a new car looks for this state by name, so the controller has to contain it.
        spotLightStates.AddEmptyState("SpotLightDisappear", 1.0f);
        spotLight = &shop.AddComponent<Animator>();
        spotLight->controller = &spotLightStates;
        auto& director = Create("Director").AddComponent<AnimationsManager>();
        director.spotLightAnimator = spotLight;
        director.carBaseAnimator = &Create("Car Base").AddComponent<Animator>();

        // Asks for two playable garages; the generated row has three, as the coming-soon one is
        // added at the end.
        garages = &AddGarageRow(Create("Garages"), 2, {&carA, &carB}, player);
    }

    void LoadSavedGame() {
        Load();
        // The database stays as constructed: what gets resumed comes from the keys in
        // world.settings.
        PlayerDatabase database;
        EventManager::TriggerEvent(EventNames::LoadDataComing, database);
    }

    // at() throws on a bad index, so a row that came out too short fails the test instead of
    // reading past its end.
    Garage& garage(int i) { return *garages->_garages.at(i); }

    LevelReference carA, carB;
    PlayerDatabaseVariable player{world.settings};
    GaragesManager* garages = nullptr;
    AnimatorController spotLightStates{"Spot Light"};
    Animator* spotLight = nullptr;
    BusRecorder recorder;
};

TEST_F(GaragesManagerTest, GeneratesTheRowWithRepeatingDefinitionsAndALockedComingSoonGarage) {
    ASSERT_EQ(garages->_garages.size(), 3u);
    struct Expected {
        std::vector<float> prices;
        std::vector<int> indexes;
        std::vector<LevelReference*> cars;
        float next;
        bool locked;
    };
    // Definitions alternate along the whole row and do not restart per garage: garage 1 begins
    // with the fourth car, so with definition B. Indexes advance by ten per garage, hence 10 and
    // not 3. The next garage's price is the last car's x1.5 without its fraction: 225 gives 337,
    // 450 gives 675.
    const Expected expected[] = {
        {{100, 150, 225}, {0, 1, 2}, {&carA, &carB, &carA}, 337, false},
        {{200, 300, 450}, {10, 11, 12}, {&carB, &carA, &carB}, 675, true},
    };
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(g);
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(garage(g).Data()[s]->Price(), expected[g].prices[s]);
            EXPECT_EQ(garage(g).Data()[s]->Index(), expected[g].indexes[s]);
            EXPECT_EQ(garage(g).Data()[s]->LevelReference(), expected[g].cars[s]);
        }
        EXPECT_EQ(garage(g).NextGaragePrice(), expected[g].next);
        EXPECT_EQ(garage(g).Locked(), expected[g].locked);
    }
    EXPECT_TRUE(garage(2).ComingSoon());
    EXPECT_TRUE(garage(2).Locked());
    EXPECT_EQ(garage(2).CurrentGaragePrice(), 0.0f);
}

// The largest row content allows: 10,000 car slots, every one filled in order.
TEST_F(GaragesManagerTest, TheLargestRowIsBuiltWithEverySlotAndTheComingSoonGarageLast) {
    garages->_carsPerGarage = 10;
    garages->_numberOfGarages = 1000;
    // Generating again replaces the row made in SetUp: 1000 playable garages and the coming-soon
    // one make 1001, with none of the earlier three left over.
    garages->GenerateGarages();
    ASSERT_EQ(garages->_garages.size(), 1001u);
    EXPECT_EQ(garages->_carsBigCollections.size(), 10'000u);
    const Garage& last = garage(999);
    ASSERT_EQ(last.Data().size(), 10u);
    // Ten per garage: 999 x 10 + 9. This is also the car's place in the row, and as it is odd the
    // car has definition B.
    EXPECT_EQ(last.Data()[9]->Index(), 9999);
    EXPECT_EQ(last.Data()[9]->LevelReference(), &carB);
    EXPECT_TRUE(last.Locked());
    EXPECT_TRUE(garage(1000).ComingSoon());
    EXPECT_TRUE(garage(1000).Locked());
    EXPECT_EQ(player.GaragesList().size(), 1001u);
}

TEST_F(GaragesManagerTest, FirstStartFocusesTheFirstGarageAndWritesItsKeys) {
    Load();
    EventManager::TriggerEvent(EventNames::NoSaveInitializeGame);
    EXPECT_EQ(player.CurrentGarage().get(), &garage(0));
    EXPECT_EQ(player.CurrentCar(), nullptr);
    EXPECT_EQ(world.settings.GetInt("Garage0", -1), 0);
    // A slot of -1 stands for no car.
    EXPECT_EQ(world.settings.GetString("CurrentCar"), "0,-1");
}

TEST_F(GaragesManagerTest, SavedCarIsResumedAtOnceAndItsKeyFollowsTheFocusedGarage) {
    // Garage 1 was bought, then a car (slot 1, definition B) was started back in garage 0.
    world.settings.SetInt("Garage0", 0);
    world.settings.SetInt("Garage1", 0);
    world.settings.SetString("CurrentCar", "0,1");
    LoadSavedGame();

    // Both garages are unlocked, and the focus goes to the later one although the saved car stands
    // in the earlier.
    EXPECT_EQ(player.CurrentGarage().get(), &garage(1));
    EXPECT_FALSE(garage(1).Locked());
    EXPECT_EQ(player.CurrentCar(), garage(0).CarDataObject(1));
    // All six arrive inside the one trigger, with no frame stepped. There is no "Begin Level", and
    // the last three do not wait for the director's timing as they do for a new car.
    EXPECT_THAT(recorder.events,
                ElementsAre("PlayerDatabase:Load Data Coming", "DisableGarageDisplay",
                            "LevelReference:Current LevelReference", "Update Reference Event",
                            "Gameplay Starting Routine", "CarData:Level Is Starting"));
    // Garage 1 holds definition B first in slot 0.
    EXPECT_EQ(world.settings.GetString("CurrentCar"), "1,0");
}

TEST_F(GaragesManagerTest, MalformedSavedCarFallsBackToTheDocumentedDefaults) {
    struct Case {
        const char* stored;
        bool resumed;
        const char* rewritten;
    };
    const Case cases[] = {
        {"0,-1", false, "0,-1"},  // between cars
        {"x,y,z", true, "0,0"},   // parts that do not parse count as 0
        {"0,99", false, "0,-1"},  // slot outside the garage: no car
        {"7,1", false, "0,-1"},   // garage outside the row: no car
        {"-3,2", false, "0,-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        world.settings.DeleteAll();
        world.settings.SetString("CurrentCar", c.stored);
        recorder.events.clear();
        // The scene is loaded once and later cases send the load event to the same manager. Each
        // case must therefore also undo the one before it: "x,y,z" resumes a car, and "0,99" has
        // to clear it again.
        if (!runtime.scene().loaded()) Load();
        PlayerDatabase database;
        EventManager::TriggerEvent(EventNames::LoadDataComing, database);
        EXPECT_EQ(player.CurrentCar() != nullptr, c.resumed);
        EXPECT_EQ(world.settings.GetString("CurrentCar"), c.rewritten);
        // Six is the full sequence of a resumed car; one is the load event alone.
        EXPECT_EQ(recorder.events.size(), c.resumed ? 6u : 1u);
    }
}

// A car already painted and sold would be painted again for nothing: the garage screen shows.
TEST_F(GaragesManagerTest, ASavedCarThatIsFinishedIsNotResumed) {
    world.settings.SetString("CurrentCar", "0,1");
    // The key is named after the car's index, which in garage 0 equals its slot.
    world.settings.SetInt("Car1", 1);
    LoadSavedGame();
    EXPECT_EQ(player.CurrentCar(), nullptr);
    EXPECT_EQ(world.settings.GetString("CurrentCar"), "0,-1");
    EXPECT_THAT(recorder.events, ElementsAre("PlayerDatabase:Load Data Coming"));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("names car 1, which is finished; it is not resumed"));
}

// Any car but a slot of the row would be saved as no car while its level played on, and the
// low-balance top-up would fire in the middle of it.
TEST_F(GaragesManagerTest, BeginLevelForACarThatIsNoSlotOfTheRowStartsNothing) {
    Load();
    EventManager::TriggerEvent(EventNames::NoSaveInitializeGame);
    // Both cars copy the definition, price and index of real slots 0 and 1, so a check of those
    // values alone would let them through; only the row's own objects count. One is held by a
    // shared_ptr and one is not, and both have to be refused.
    auto stray = std::make_shared<CarData>(&carA, 100, 0, false);
    CarData unshared(&carB, 150, 1, false);
    recorder.events.clear();
    EventManager::TriggerEvent(EventNames::BeginLevel, *stray);
    EventManager::TriggerEvent(EventNames::BeginLevel, unshared);
    EXPECT_THAT(recorder.events, ElementsAre("CarData:Begin Level", "CarData:Begin Level"));
    EXPECT_EQ(player.CurrentCar(), nullptr);
    EXPECT_EQ(world.settings.GetString("CurrentCar"), "0,-1");
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(world.log.Contains("\"Begin Level\" for car 1, which is no slot of the garages"));
    Step(300);  // the director's new-game routine would have placed a car by now
    EXPECT_EQ(recorder.events.size(), 2u);
}

TEST_F(GaragesManagerTest, OnlyAStoredZeroUnlocksAGarage) {
    world.settings.SetString("Garage1", "0");  // wrong kind: counts as missing, so locked
    world.settings.SetString("CurrentCar", "0,-1");
    LoadSavedGame();
    EXPECT_TRUE(garage(1).Locked());
    EXPECT_EQ(player.CurrentGarage().get(), &garage(0));
}

TEST_F(GaragesManagerTest, UnlockingPastTheLastPlayableGarageFocusesTheComingSoonOneLocked) {
    Load();
    EventManager::TriggerEvent(EventNames::NoSaveInitializeGame);
    EventManager::TriggerEvent(EventNames::UnlockGarageSuccessfully);
    EXPECT_FALSE(garage(1).Locked());
    EXPECT_EQ(world.settings.GetInt("Garage1", -1), 0);

    // Garage 1 was the last playable one, so this moves the focus to index 2, which stays locked
    // and is saved as -1. The default of 0 in the check below would read as unlocked, so the key
    // must have been written.
    EventManager::TriggerEvent(EventNames::UnlockGarageSuccessfully);
    EXPECT_EQ(player.CurrentGarage().get(), &garage(2));
    EXPECT_TRUE(garage(2).Locked());
    EXPECT_EQ(world.settings.GetInt("Garage2", 0), -1);
}

TEST_F(GaragesManagerTest, BeginLevelSetsTheCarAndTheDirectorBringsTheNewCarInOnTime) {
    Load();
    EventManager::TriggerEvent(EventNames::NoSaveInitializeGame);
    std::shared_ptr<CarData> car = garage(0).CarDataObject(2);
    recorder.events.clear();
    EventManager::TriggerEvent(EventNames::BeginLevel, *car);

    EXPECT_EQ(player.CurrentCar(), car);
    EXPECT_EQ(world.settings.GetString("CurrentCar"),
              "0,0");  // slot 2 repeats definition A of slot 0
    EXPECT_THAT(recorder.events,
                ElementsAre("CarData:Begin Level", "LevelReference:Current LevelReference",
                            "CarData:Level Is Starting"));

    // The checkpoints bracket the director's routine: the spotlight is fading and nothing new is
    // sent at 3.33 s, the car is placed by 3.67 s, and play starts by 4.17 s. Changing the
    // routine's delays means moving these frame counts too.
    Step(200);  // 3.33 s
    EXPECT_EQ(spotLight->GetCurrentAnimatorStateInfo().name, "SpotLightDisappear");
    EXPECT_EQ(recorder.events.size(), 3u);
    Step(20);  // 3.67 s: the new car is placed
    EXPECT_EQ(recorder.events.back(), "Update Reference Event");
    EXPECT_FALSE(AnimationsManager::Instance()->carBaseAnimator->applyRootMotion);
    Step(30);  // 4.17 s: the opening starts
    EXPECT_EQ(recorder.events.back(), "Gameplay Starting Routine");
}

}  // namespace
}  // namespace tarnwick
