/*
 * Plays the shipped game by touches and the back key and checks the pause menu, its two questions
 * and the saved switches. A test picks its start, in a level or on the garage, and puts settings
 * or platform changes in place before that call, since the game loads inside it. Input then goes
 * through the simulated world, and the outcome is read from scene paths, the runtime's hold and
 * clock, the settings store and the application's counters. The parameterised suite at the end
 * repeats the level start with different kinds of value stored under the switch keys.
 */
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "SourceAssets.h"
#include "content/ContentLoader.h"
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/Preferences.h"
#include "data/SaveManager.h"
#include "economy/GaragesDisplay.h"
#include "economy/InstantCashManager.h"
#include "economy/PurchasingPopup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "presentation/PauseMenu.h"
#include "presentation/Vibration.h"
#include "support/BusRecorder.h"
#include "support/ScenePath.h"
#include "support/ShippedGame.h"

namespace tarnwick {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Switch = Preferences::Switch;

// The shipped game, played through the player's touches and back key: a first start goes
// straight into the tutorial's level; a saved game with no car in progress opens on the garage.
class PauseMenuTest : public ShippedGame {
protected:
    // Stores nothing itself, so the game takes its first start unless the test has filled the
    // store beforehand.
    void StartLevel() {
        LoadShipped();
        Load();
        Step(60);
    }
    void StartOnTheGarage() {
        world.settings.SetString(SaveManager::CURRENT_CAR, "0,-1");
        world.settings.SetFloat(SaveManager::PLAYER_BALANCE, 500.0f);
        LoadShipped();
        Load();
        // Until the garage screen has grown and takes touches.
        const auto* garages = runtime.scene().FindObjectOfType<GaragesDisplay>();
        // The wait is bounded: if the garage never takes touches, the loop gives up after 600
        // frames and the test's own checks fail instead of the run hanging.
        for (int i = 0; i < 600 && !garages->raycasterForUI->enabled(); ++i)
            Step();
        Step(10);
    }

    // Throws on an unknown path, so a renamed object fails the test by name. It also keeps
    // EXPECT_FALSE(Showing(...)) from passing just because the object does not exist.
    GameObject& At(std::string_view path) {
        GameObject* found = AtPath(runtime.scene(), path);
        if (found == nullptr) throw std::runtime_error("no " + std::string(path));
        return *found;
    }
    bool Showing(std::string_view path) { return At(path).activeInHierarchy(); }
    void TapAt(std::string_view path) { Tap(*At(path).GetComponent<RectTransform>()); }
    // Two frames are enough for the menu and the questions; callers pass more where a popup or the
    // closing door needs time.
    void Back(int frames = 2) {
        world.input.PressKey(Key::Escape);
        Step(frames);
    }
    std::string State(std::string_view row) {
        return At("Pause Screen/Panel/" + std::string(row) + "/Switch/State")
            .GetComponent<Text>()
            ->text;
    }
    PauseMenu& Menu() { return *PauseMenu::Instance(); }
};

TEST_F(PauseMenuTest, InALevelTheBackKeyOrThePauseButtonHoldTheGameUnderTheMenuUntilResumed) {
    StartLevel();
    // Attached after the start, so the level's opening events are not recorded and the list must
    // still be empty after the pause.
    BusRecorder bus;
    bus.Attach(*runtime.scene().FindObjectOfType<EventManager>());
    ASSERT_TRUE(Showing("Pause Button"));
    ASSERT_FALSE(Showing("Pause Screen"));

    Back();
    EXPECT_TRUE(Showing("Pause Screen"));
    EXPECT_FALSE(Showing("Pause Button"));
    EXPECT_TRUE(runtime.held());
    const double time = runtime.time().time();
    // Read while the menu is up and compared again after resuming. A pause made by setting the
    // scale to 0 and restoring it later would fail that comparison.
    const float timeScale = runtime.time().timeScale();
    // Held: a finger down beside the panel does nothing, no game second passes, nothing is
    // raised.
    world.input.Hold().Press({540.0f, 150.0f});
    Step(300);
    // The finger is lifted and a frame stepped while the game is still held, so the press does not
    // reach the resumed level.
    world.input.Lift();
    Step();
    EXPECT_EQ(runtime.time().time(), time);
    EXPECT_THAT(bus.events, IsEmpty());

    // The back key again is the menu's resume.
    Back();
    EXPECT_FALSE(Showing("Pause Screen"));
    EXPECT_TRUE(Showing("Pause Button"));
    EXPECT_FALSE(runtime.held());
    EXPECT_EQ(runtime.time().timeScale(), timeScale);
    Step(10);
    EXPECT_GT(runtime.time().time(), time);

    TapAt("Pause Button/Button");
    EXPECT_TRUE(Showing("Pause Screen"));
    EXPECT_TRUE(runtime.held());
    TapAt("Pause Screen/Panel/Resume");
    EXPECT_FALSE(Showing("Pause Screen"));
    EXPECT_FALSE(runtime.held());
}

TEST_F(PauseMenuTest, EachSwitchIsSavedUnderItsKeyAndAppliedAtOnce) {
    StartLevel();
    Back();
    AudioManager& audio = *AudioManager::Instance();
    struct Case {
        const char* row;
        std::string_view key;
    };
    for (Case c : {Case{"Music", "MusicOn"}, Case{"Sound Effects", "SoundEffectsOn"},
                   Case{"Vibration", "VibrationOn"}}) {
        SCOPED_TRACE(c.row);
        // The switches start on, so the first tap must store 0 and the second 1. Each row
        // therefore ends with its switch on again, which the next row relies on.
        for (int on : {0, 1}) {
            // Emptied before each tap, so the exact match below also fails if the tap writes a
            // second setting.
            world.settings.ClearWrites();
            world.vibrator.Clear();
            TapAt("Pause Screen/Panel/" + std::string(c.row));
            EXPECT_THAT(world.settings.writes(),
                        ElementsAre(SettingsWrite{std::string(c.key), SettingsKind::Int,
                                                  std::to_string(on)}));
            EXPECT_EQ(State(c.row), on ? "ON" : "OFF");
            Vibration::SmallVibrate();
            const bool vibrates = !world.vibrator.durations().empty();
            // The tapped switch follows its new value while the other two must stay on. With Sound
            // Effects just turned off, music is true, effects are false and vibration is true.
            EXPECT_EQ(audio.musicOn(), c.key != "MusicOn" || on);
            EXPECT_EQ(audio.soundEffectsOn(), c.key != "SoundEffectsOn" || on);
            EXPECT_EQ(vibrates, c.key != "VibrationOn" || on);
        }
    }
}

TEST_F(PauseMenuTest, ResetProgressAsksFirstThenClearsTheStoreButTheSwitchesAndStartsOver) {
    StartLevel();
    Back();
    // Music is turned off first so that the reset has a choice to preserve that differs from the
    // default.
    TapAt("Pause Screen/Panel/Music");
    TapAt("Pause Screen/Panel/Reset Progress");
    ASSERT_TRUE(Showing("Pause Screen/Reset Question"));
    // Counted with the question open; the same count after both refusals shows that neither
    // removed a key.
    const std::size_t keys = world.settings.Keys().size();
    // No, and the back key, keep everything.
    TapAt("Pause Screen/Reset Question/Panel/No");
    EXPECT_FALSE(Showing("Pause Screen/Reset Question"));
    EXPECT_TRUE(Showing("Pause Screen"));
    TapAt("Pause Screen/Panel/Reset Progress");
    Back();
    EXPECT_FALSE(Showing("Pause Screen/Reset Question"));
    EXPECT_TRUE(Showing("Pause Screen"));
    EXPECT_EQ(world.settings.Keys().size(), keys);
    EXPECT_EQ(world.application.startOvers, 0);

    TapAt("Pause Screen/Panel/Reset Progress");
    TapAt("Pause Screen/Reset Question/Panel/Yes");
    EXPECT_EQ(world.application.startOvers, 1);
    std::vector<std::string> left;
    for (const SettingsStore::Entry& entry : world.settings.Keys())
        left.push_back(entry.key + "=" + std::to_string(world.settings.GetInt(entry.key, -1)));
    // The match is exact: all three switches remain, though only Music was tapped, and no other
    // key of the old game does.
    EXPECT_THAT(left, ElementsAre("MusicOn=0", "SoundEffectsOn=1", "VibrationOn=1"));

    // The program's fresh game on that store is a first start: the tutorial's level, music off.
    ContentRegistry freshContent{world.settings};
    Runtime fresh{world.platform};
    const ContentLoader loader(TARNWICK_ASSETS_DIR);
    loader.LoadData(freshContent);
    loader.LoadScenes(freshContent, fresh);
    BusRecorder bus;
    // Attached before Load(), so that the events of the start itself are recorded.
    bus.Attach(*fresh.scene().FindObjectOfType<EventManager>());
    fresh.Load();
    fresh.Step(1.0f / 60.0f);
    EXPECT_THAT(bus.events, Contains("First Game Ever"));
    // StartOnTheGarage stores this same value, so it is the event above that tells a first start
    // from a return to the garage.
    EXPECT_EQ(world.settings.GetString(SaveManager::CURRENT_CAR), "0,-1");
    // Instance() takes no runtime, so the second game has to be made the current one before its
    // audio manager is asked.
    Runtime::Scope freshScope(fresh);
    EXPECT_FALSE(AudioManager::Instance()->musicOn());
}

TEST_F(PauseMenuTest, OnTheGarageTheBackKeyAsksWhetherToQuit) {
    StartOnTheGarage();
    ASSERT_FALSE(Menu().inLevel());
    Back();
    ASSERT_TRUE(Showing("Quit Question"));
    EXPECT_TRUE(runtime.held());
    EXPECT_EQ(At("Quit Question/Panel/Detail").GetComponent<Text>()->text,
              "Your coins and cars are saved.");
    // No, or the back key again, stays.
    TapAt("Quit Question/Panel/No");
    EXPECT_FALSE(Showing("Quit Question"));
    EXPECT_FALSE(runtime.held());
    // The first press opens the question and the second closes it, so no quit may be counted yet.
    Back();
    Back();
    EXPECT_FALSE(Showing("Quit Question"));
    EXPECT_EQ(world.application.quits, 0);

    Back();
    TapAt("Quit Question/Panel/Yes");
    EXPECT_EQ(world.application.quits, 1);
}

TEST_F(PauseMenuTest, TheMenusQuitAsksTooAndSaysTheCarStartsAgain) {
    StartLevel();
    Back();
    TapAt("Pause Screen/Panel/Quit");
    ASSERT_TRUE(Showing("Quit Question"));
    EXPECT_EQ(At("Quit Question/Panel/Detail").GetComponent<Text>()->text,
              "Your coins and cars are saved. This car starts again from primer.");
    // Back closes the question alone: the menu beneath stays open and the game stays held.
    Back();
    EXPECT_FALSE(Showing("Quit Question"));
    EXPECT_TRUE(Showing("Pause Screen"));
    EXPECT_TRUE(runtime.held());
    TapAt("Pause Screen/Panel/Quit");
    TapAt("Quit Question/Panel/Yes");
    EXPECT_EQ(world.application.quits, 1);
}

// Back from each screen to the garage, and only one screen back: a popup closes alone, a
// screen on its way (behind the closing door) takes no second back.
TEST_F(PauseMenuTest, TheBackKeyLeavesTheShopAndTheTreasureRoomForTheGarage) {
    StartOnTheGarage();
    auto* garages = runtime.scene().FindObjectOfType<GaragesDisplay>();
    Tap(ButtonCalling("Garage Screen", "OpenShop"));
    Step(120);
    ASSERT_TRUE(Showing("Shop Screen"));

    auto* popup = runtime.scene().FindObjectOfType<PurchasingPopup>(true);
    popup->gameObject().SetActive(true);
    int rejected = 0;
    // The popup is opened by hand with a callback that counts refusals, so the back key has to act
    // as the popup's own "no" and do so exactly once.
    popup->Initialize("sure?", true, {}, [&rejected] { ++rejected; });
    Step();
    Back(120);
    EXPECT_EQ(rejected, 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_TRUE(Showing("Shop Screen"));

    // The second press comes 30 frames into the way back. Were it taken as well, it would reach
    // the garage and open the quit question, which is checked below.
    Back(30);
    Back(90);
    EXPECT_FALSE(Showing("Shop Screen"));
    EXPECT_TRUE(garages->gameObject().activeInHierarchy());
    EXPECT_FALSE(Showing("Quit Question"));

    // Left before a chest is tapped: back on the garage, nothing paid, the day's game unspent.
    auto* instantCash = runtime.scene().FindObjectOfType<InstantCashManager>();
    const float balance = world.settings.GetFloat(SaveManager::PLAYER_BALANCE);
    EventManager::TriggerEvent(EventNames::OpenInstantCash);
    // Bounded like the wait for the garage; the assertion after it stops the test if the shuffling
    // was not reached within 2000 frames.
    for (int i = 0; i < 2000 && instantCash->stage() != InstantCashManager::Stage::Shuffling; ++i)
        Step();
    ASSERT_EQ(instantCash->stage(), InstantCashManager::Stage::Shuffling);
    Back();
    EXPECT_EQ(instantCash->stage(), InstantCashManager::Stage::Hidden);
    EXPECT_TRUE(garages->gameObject().activeInHierarchy());
    EXPECT_FALSE(Showing("Instant Cash Canvas"));
    EXPECT_EQ(world.settings.GetFloat(SaveManager::PLAYER_BALANCE), balance);
    EXPECT_FALSE(world.settings.HasKey(SaveManager::INSTANT_CASH_TIMER));
}

// A headless run has no program to quit or start over: the menu does not offer them.
TEST_F(PauseMenuTest, WithoutAProgramAroundItTheMenuOffersNeitherQuitNorReset) {
    // Cleared before the level starts, so the game is loaded without an application to call.
    world.platform.application = nullptr;
    StartLevel();
    Back();
    // Resume is checked first, to show that the menu is open and that the two missing entries are
    // hidden on their own.
    EXPECT_TRUE(Showing("Pause Screen/Panel/Resume"));
    EXPECT_FALSE(Showing("Pause Screen/Panel/Reset Progress"));
    EXPECT_FALSE(Showing("Pause Screen/Panel/Quit"));
}

// What the store holds for a switch when the game starts, and whether the switch is on.
struct StoredSwitch {
    const char* name;
    void (*store)(SettingsStore& settings, std::string_view key);
    bool on;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const StoredSwitch& stored, std::ostream* out) {
    *out << stored.name;
}

// PauseMenuTest already brings in the test base class, so only the parameter interface is added
// here; TestWithParam would bring in a second one.
class PauseMenuStartTest : public PauseMenuTest,
                           public ::testing::WithParamInterface<StoredSwitch> {};

TEST_P(PauseMenuStartTest, TheSwitchesStartAsStoredAndAnythingButAStoredZeroIsOn) {
    // The same value goes under all three keys before the start. "Missing" stores nothing, which
    // leaves the keys absent.
    for (std::string_view key : {"MusicOn", "SoundEffectsOn", "VibrationOn"})
        GetParam().store(world.settings, key);
    StartLevel();
    const bool on = GetParam().on;
    EXPECT_EQ(AudioManager::Instance()->musicOn(), on);
    EXPECT_EQ(AudioManager::Instance()->soundEffectsOn(), on);
    Vibration::SmallVibrate();
    EXPECT_EQ(world.vibrator.durations().empty(), !on);
    Back();
    for (const char* row : {"Music", "Sound Effects", "Vibration"})
        EXPECT_EQ(State(row), on ? "ON" : "OFF") << row;
}

// Only the integer 0 turns a switch off. The text "0" and the float 0 start as on, just like 1, 7
// and a missing key.
INSTANTIATE_TEST_SUITE_P(
    Values, PauseMenuStartTest,
    ::testing::Values(
        StoredSwitch{"Zero", [](SettingsStore& s, std::string_view k) { s.SetInt(k, 0); }, false},
        StoredSwitch{"One", [](SettingsStore& s, std::string_view k) { s.SetInt(k, 1); }, true},
        StoredSwitch{"Seven", [](SettingsStore& s, std::string_view k) { s.SetInt(k, 7); }, true},
        StoredSwitch{"TheTextZero",
                     [](SettingsStore& s, std::string_view k) { s.SetString(k, "0"); }, true},
        StoredSwitch{"AFloatZero",
                     [](SettingsStore& s, std::string_view k) { s.SetFloat(k, 0.0f); }, true},
        StoredSwitch{"Missing", [](SettingsStore&, std::string_view) {}, true}),
    [](const ::testing::TestParamInfo<StoredSwitch>& info) { return info.param.name; });

}  // namespace
}  // namespace tarnwick
