#include <limits>
#include <memory>
#include <string>

#include <gmock/gmock.h>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/CarData.h"
#include "data/ColorSO.h"
#include "data/Garage.h"
#include "data/LevelReference.h"
#include "data/PlayerDatabase.h"
#include "data/PlayerDatabaseVariable.h"
#include "data/StickerSO.h"
#include "economy/GaragesManager.h"
#include "economy/PurchasingManager.h"
#include "support/BusRecorder.h"
#include "support/GarageRow.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The wallet beside the two garages of the worked example (see GarageRow.h), on a first run's
// store. Which of the two the scene enables first is the test's choice.
class PurchasingManagerTest : public SceneTest {
protected:
    explicit PurchasingManagerTest(bool walletFirst = false) {
        recorder.Attach(Create("EventManager").AddComponent<EventManager>());
        if (walletFirst) MakeWallet();
        garages = &AddGarageRow(Create("Garages"), 2, {&carA, &carB}, store);
        if (!walletFirst) MakeWallet();
    }

    void StartFirstGame() {
        Load();
        EventManager::TriggerEvent(EventNames::NoSaveInitializeGame);
        recorder.events.clear();
    }

    // The balance as stored, without the setter's low-balance top-up.
    void HaveCoins(float coins) { store._database.playerBalance = coins; }
    // Makes the low-balance top-up stay out of the way.
    void PaintACar() { store._database.unfinishedBusiness = garage(0).CarDataObject(0); }

    Garage& garage(int i) { return *garages->_garages.at(static_cast<std::size_t>(i)); }

    LevelReference carA, carB;
    PlayerDatabaseVariable store{world.settings};
    GaragesManager* garages = nullptr;
    PurchasingManager* wallet = nullptr;
    BusRecorder recorder;

private:
    void MakeWallet() {
        wallet = &Create("Wallet").AddComponent<PurchasingManager>();
        wallet->_playerContainer = &store;
    }
};

TEST_F(PurchasingManagerTest, AColourOrStickerIsBoughtWhenTheBalanceCoversItsPrice) {
    struct Case {
        float balance, price;
        bool bought, sticker;
        const char* heard;
        float after;
    };
    const Case cases[] = {
        {100, 100, false, false, "ColorSO:Bought This Color", 0},
        {100, 100, false, true, "StickerSO:Bought This Sticker", 0},
        {99, 100, false, false, "No Sufficient Fund", 99},
        {99, 100, false, true, "No Sufficient Fund", 99},
        {1000, 100, true, false, nullptr, 1000},  // owned already: ignored
        {1000, 100, true, true, nullptr, 1000},
    };
    StartFirstGame();
    PaintACar();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.balance << " for " << c.price << (c.sticker ? " sticker" : " colour"));
        recorder.events.clear();
        HaveCoins(c.balance);
        ColorSO color;
        StickerSO sticker;
        color.price = sticker.price = c.price;
        color.bought = sticker.bought = c.bought;
        if (c.sticker) {
            EventManager::TriggerEvent(EventNames::TryThisStickerItem, sticker);
        } else {
            EventManager::TriggerEvent(EventNames::TryThisColorItem, color);
        }
        std::vector<std::string> expected = {c.sticker ? "StickerSO:Try This Sticker Item"
                                                       : "ColorSO:Try This Color Item"};
        if (c.heard != nullptr) expected.push_back(c.heard);
        EXPECT_EQ(recorder.events, expected);
        EXPECT_EQ(store.PlayerBalance(), c.after);
        // The wallet leaves owning the item to the shop.
        EXPECT_EQ(color.bought || sticker.bought, c.bought);
    }
}

// A listener of the success event finds the balance already reduced.
TEST_F(PurchasingManagerTest, TheBalanceIsPaidBeforeTheSuccessIsRaised) {
    struct Listener : Component {
        PlayerDatabaseVariable* store = nullptr;
        float seen = -1;
        void Bought(ColorSO&) { seen = store->PlayerBalance(); }
    };
    auto& listener = Create("Listener").AddComponent<Listener>();
    listener.store = &store;
    StartFirstGame();
    EventManager::StartListening(EventNames::BoughtThisColor, Listen<&Listener::Bought>(&listener));
    HaveCoins(500);
    ColorSO color;
    color.price = 150;
    EventManager::TriggerEvent(EventNames::TryThisColorItem, color);
    EXPECT_EQ(listener.seen, 350.0f);
    EXPECT_EQ(world.settings.GetFloat("PlayerBalance"), 350.0f);
}

TEST_F(PurchasingManagerTest, ACarOrTheNextGarageIsBoughtOnlyWhenAffordableAndSilentlyOtherwise) {
    StartFirstGame();
    HaveCoins(50);
    EventManager::TriggerEvent(EventNames::TryThisLevel, *garage(0).CarDataObject(0));
    HaveCoins(336);
    EventManager::TriggerEvent(EventNames::TryThisGarage);
    EXPECT_THAT(recorder.events, ElementsAre("CarData:Try This Level", "Try This Garage"));
    EXPECT_EQ(store.PlayerBalance(), 336.0f);
    EXPECT_EQ(store.CurrentGarage().get(), &garage(0));

    recorder.events.clear();
    HaveCoins(337);
    EventManager::TriggerEvent(EventNames::TryThisGarage);
    EXPECT_THAT(recorder.events, ElementsAre("Try This Garage", "Unlock Garage Successfully"));
    // Nothing left, and no car in progress: topped up.
    EXPECT_EQ(store.PlayerBalance(), 200.0f);
    EXPECT_EQ(store.CurrentGarage().get(), &garage(1));

    // A price equal to the balance is affordable.
    recorder.events.clear();
    HaveCoins(200);
    EventManager::TriggerEvent(EventNames::TryThisLevel, *garage(1).CarDataObject(0));
    EXPECT_THAT(recorder.events,
                ElementsAre("CarData:Try This Level", "CarData:Begin Level",
                            "LevelReference:Current LevelReference", "CarData:Level Is Starting"));
    // Paid before the car is in progress: the remainder 0 is topped up like any other.
    EXPECT_EQ(store.PlayerBalance(), 200.0f);
    EXPECT_EQ(store.CurrentCar(), garage(1).CarDataObject(0));
}

TEST_F(PurchasingManagerTest, APriceThatIsNoAmountOfCoinsIsRefusedWithAWarning) {
    const float prices[] = {kNaN, kInfinity, -kInfinity, -5.0f};
    StartFirstGame();
    PaintACar();
    for (float price : prices) {
        SCOPED_TRACE(price);
        recorder.events.clear();
        world.log.Clear();
        HaveCoins(1000);
        ColorSO color;
        color.name = "Crimson";
        color.price = price;
        EventManager::TriggerEvent(EventNames::TryThisColorItem, color);
        EXPECT_THAT(recorder.events, ElementsAre("ColorSO:Try This Color Item"));
        EXPECT_EQ(store.PlayerBalance(), 1000.0f);
        EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(world.log.Contains("Item Crimson has no usable price"));
    }
}

// Only a slot of the row can be paid for: the garages would start nothing for any other car.
TEST_F(PurchasingManagerTest, ACarThatIsNoSlotOfTheGaragesIsNotPaidFor) {
    StartFirstGame();
    HaveCoins(1000);
    auto stray = std::make_shared<CarData>(&carA, 100, 0, false);
    CarData unshared(&carA, 100, 1, false);
    EventManager::TriggerEvent(EventNames::TryThisLevel, *stray);
    EventManager::TriggerEvent(EventNames::TryThisLevel, unshared);
    EXPECT_THAT(recorder.events, ElementsAre("CarData:Try This Level", "CarData:Try This Level"));
    EXPECT_EQ(store.PlayerBalance(), 1000.0f);
    EXPECT_EQ(store.CurrentCar(), nullptr);
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(
        world.log.Contains("\"Try This Level\" for car 0, which is no slot of the garages"));
}

// The garage screen shows the next-garage button only where a garage is for sale; a request
// from anywhere else must not take the coins (nor unlock a garage out of turn).
TEST_F(PurchasingManagerTest, TheNextGarageIsSoldOnlyFromAnUnlockedGarageWhoseNextIsLocked) {
    StartFirstGame();
    struct Case {
        const char* focus;
        int garage;
        bool unlockedBefore;
    };
    const Case cases[] = {
        {"a locked garage", 1, false},
        {"the coming-soon garage", 2, false},
        {"a garage whose next is unlocked already", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        garage(1).SetLocked(!c.unlockedBefore);
        store.SetCurrentGarage(garages->_garages[static_cast<std::size_t>(c.garage)]);
        recorder.events.clear();
        world.log.Clear();
        HaveCoins(1000);
        EventManager::TriggerEvent(EventNames::TryThisGarage);
        EXPECT_THAT(recorder.events, ElementsAre("Try This Garage"));
        EXPECT_EQ(store.PlayerBalance(), 1000.0f);
        EXPECT_TRUE(world.log.Contains("sells no next garage"));
    }
}

// On "Load Data Coming" the garages restore the car in progress before the wallet restores the
// balance, however the scene ordered the two: a player resumed in the middle of a car keeps the
// balance they had; between cars the low-balance rule applies.
class SavedGameTest : public PurchasingManagerTest, public testing::WithParamInterface<bool> {
protected:
    SavedGameTest() : PurchasingManagerTest(GetParam()) {}

    void LoadSavedGame(const char* currentCar, float balance) {
        world.settings.SetString("CurrentCar", currentCar);
        world.settings.SetFloat("PlayerBalance", balance);
        Load();
        PlayerDatabase database;
        EventManager::TriggerEvent(EventNames::LoadDataComing, database);
    }
};

TEST_P(SavedGameTest, AResumedCarKeepsTheSavedBalance) {
    LoadSavedGame("0,1", 50);
    EXPECT_EQ(store.CurrentCar(), garage(0).CarDataObject(1));
    EXPECT_EQ(store.PlayerBalance(), 50.0f);
    EXPECT_EQ(world.settings.GetFloat("PlayerBalance"), 50.0f);
}

TEST_P(SavedGameTest, BetweenCarsALowSavedBalanceIsToppedUp) {
    LoadSavedGame("0,-1", 50);
    EXPECT_EQ(store.CurrentCar(), nullptr);
    EXPECT_EQ(store.PlayerBalance(), 250.0f);
}

INSTANTIATE_TEST_SUITE_P(EitherSceneOrder, SavedGameTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "WalletEnabledFirst" : "GaragesEnabledFirst";
                         });

// What the settings store may hold under "PlayerBalance" after a fault: anything that is not a
// finite amount of 0 or more restarts the balance from 0 (then the setter's rules apply).
TEST_F(PurchasingManagerTest, ASavedBalanceThatIsNoAmountRestartsFromZeroWithAWarning) {
    struct Case {
        const char* name;
        void (*store)(SettingsStore&);
        float restored;
        bool warned;
    };
    const Case cases[] = {
        {"missing", [](SettingsStore&) {}, 0, false},
        {"NaN", [](SettingsStore& s) { s.SetFloat("PlayerBalance", kNaN); }, 0, true},
        {"infinite", [](SettingsStore& s) { s.SetFloat("PlayerBalance", kInfinity); }, 0, true},
        {"minus infinite", [](SettingsStore& s) { s.SetFloat("PlayerBalance", -kInfinity); }, 0,
         true},
        {"negative", [](SettingsStore& s) { s.SetFloat("PlayerBalance", -30); }, 0, true},
        {"of another kind", [](SettingsStore& s) { s.SetString("PlayerBalance", "lots"); }, 0,
         true},
        {"a fraction", [](SettingsStore& s) { s.SetFloat("PlayerBalance", 12.5f); }, 12.5f, false},
        {"the largest float",
         [](SettingsStore& s) { s.SetFloat("PlayerBalance", std::numeric_limits<float>::max()); },
         std::numeric_limits<float>::max(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.settings.DeleteAll();
        world.log.Clear();
        c.store(world.settings);
        EXPECT_EQ(PurchasingManager::SavedBalance(world.settings, world.log), c.restored);
        EXPECT_EQ(world.log.Count(LogLevel::Warning), c.warned ? 1 : 0);
    }

    // Through the load, with a car in progress so the top-up keeps out of it.
    world.settings.DeleteAll();
    world.settings.SetString("CurrentCar", "0,2");
    world.settings.SetFloat("PlayerBalance", kNaN);
    Load();
    PlayerDatabase database;
    EventManager::TriggerEvent(EventNames::LoadDataComing, database);
    EXPECT_EQ(store.PlayerBalance(), 0.0f);
    EXPECT_EQ(world.settings.GetFloat("PlayerBalance", -1), 0.0f);
}

TEST_F(PurchasingManagerTest, WithoutAStoreNothingIsBoughtAndThatIsSaidOnce) {
    wallet->_playerContainer = nullptr;
    StartFirstGame();
    ColorSO color;
    EventManager::TriggerEvent(EventNames::TryThisColorItem, color);
    EventManager::TriggerEvent(EventNames::TryThisGarage);
    EventManager::TriggerEvent(EventNames::TryThisLevel, *garage(0).CarDataObject(0));
    EXPECT_THAT(recorder.events, ElementsAre("ColorSO:Try This Color Item", "Try This Garage",
                                             "CarData:Try This Level"));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace tarnwick
