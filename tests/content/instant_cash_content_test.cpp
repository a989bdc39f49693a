/*
 * Tests the treasure chest game as shipped: its scene wiring, one whole round from opening to
 * payout, and the refusal of a damaged scene file. The fixture loads the real assets, sets the
 * settings, wakes the scene and steps it at 60 frames a second. A round is driven by events,
 * touches and clicks, with StepUntil waiting for each stage of the manager. The damage test uses
 * no fixture: each case edits a copy of the assets and loads that.
 */
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gmock/gmock.h>

#include "SourceAssets.h"
#include "content/ContentError.h"
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/SaveManager.h"
#include "economy/GaragesDisplay.h"
#include "economy/InstantCashManager.h"
#include "economy/TreasureChest.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "support/BusRecorder.h"
#include "support/LoadedContent.h"
#include "support/TempDirectory.h"

namespace tarnwick {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Relative to the assets folder, so it serves both the shipped file and the copies made of it.
constexpr const char* kFile = "scenes/game/instant_cash.json";

// A file that cannot be opened gives an empty string; the searches made in the text then fail.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped content loaded and its scene woken and run for a frame.
class ShippedInstantCash : public ::testing::Test {
protected:
    // The treasure room is opened from the garage screen, between cars: no level is under way,
    // so no container of the paint shop stands between the camera and the chests.
    ShippedInstantCash() {
        // Attached before the scene is loaded, so events sent while it wakes are recorded too. The
        // settings also go in first, as objects may read them on waking.
        recorder.Attach(*scene.FindObjectOfType<EventManager>());
        loaded.world.settings.SetString("CurrentCar", "0,-1");
        loaded.world.settings.SetInt("Garage0", 0);
        loaded.runtime.Load();
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            loaded.runtime.Step(1.0f / 60.0f);
    }
    // The stage is looked at before each step, so the scene stops in the first frame that reaches
    // it. The limit of 5000 frames is about 83 s of game time; a stage that never comes gives
    // false instead of an endless loop.
    bool StepUntil(InstantCashManager::Stage stage) {
        for (int i = 0; i < 5000 && manager.stage() != stage; ++i)
            Step();
        return manager.stage() == stage;
    }
    GameObject& Object(const char* path) {
        GameObject* found = scene.Find(path);
        // A gtest ASSERT cannot be used in a function that returns a value, so the path must be
        // one the scene has.
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    Button& ButtonAt(const char* name) {
        GameObject& canvas = *manager._canvasParent;
        for (Button* button : canvas.GetComponentsInChildren<Button>(true)) {
            if (button->gameObject().name() == name) return *button;
        }
        // The failure is recorded, and some other button is returned only because a reference has
        // to be.
        ADD_FAILURE() << name;
        return *canvas.GetComponentInChildren<Button>(true);
    }

    // The order matters: the scene, the scope and the manager all come from the loaded content and
    // must follow it. The manager is looked up before the constructor's body wakes the scene.
    LoadedContent loaded{TARNWICK_ASSETS_DIR};
    Scene& scene = loaded.runtime.scene();
    Runtime::Scope scope{loaded.runtime};
    InstantCashManager& manager = *scene.FindObjectOfType<InstantCashManager>();
    BusRecorder recorder;
};

TEST_F(ShippedInstantCash, TheGameIsWiredInItsOwnFile) {
    EXPECT_EQ(manager.gameObject().name(), "Instant Cash");
    EXPECT_EQ(manager.Problem(), "");
    // The address is compared: the manager must pay into the very player the content holds, not a
    // copy.
    EXPECT_EQ(manager._playerContainer, &loaded.content.player);
    EXPECT_EQ(manager._gameplayCar.Get(), &Object("Car"));
    EXPECT_EQ(manager._gameplayCar->transform().parent(), &Object("Turntable").transform());
    ASSERT_TRUE(manager._canvasParent);
    EXPECT_EQ(manager._canvasParent->name(), "Instant Cash Canvas");
    EXPECT_EQ(manager._enivronmentParent->transform().parent(), &manager.transform());
    // An entry is two chests to swap and the speed of the swap in degrees. The speed has to divide
    // 180 so that a half turn ends exactly: 4, 5 and 6 take 45, 36 and 30 steps.
    EXPECT_EQ(manager._randomNumbersInspector.size(), 100u);
    for (const Vector3& entry : manager._randomNumbersInspector)
        EXPECT_THAT(entry.z, ::testing::AnyOf(4.0f, 5.0f, 6.0f));
    for (const Ref<TreasureChest>& chest : manager._chests) {
        ASSERT_TRUE(chest);
        EXPECT_NE(chest->gameObject().GetComponent<BoxCollider>(), nullptr);
        EXPECT_TRUE(chest->_lid);
        EXPECT_TRUE(chest->_money);
        EXPECT_TRUE(chest->transform().IsChildOf(manager._enivronmentParent->transform()));
    }
    for (const Ref<ParticleSystem>& effect : {manager.glowEffect, manager.cashFlying}) {
        ASSERT_TRUE(effect);
        EXPECT_FALSE(effect->playOnAwake);
        EXPECT_FALSE(effect->isPlaying());
    }
    EXPECT_GE(manager.cashFlying->maxParticles, 65);
    ASSERT_TRUE(manager._playerCash);
    ASSERT_TRUE(manager.treasureWinAmount);
    ASSERT_TRUE(manager.waitingCountdown);
    EXPECT_TRUE(manager.treasureWinConfirmationPanel->transform().IsChildOf(
        manager._canvasParent->transform()));
    // A click is tied to its method by name, as a string in the scene file, so renaming a method
    // in the code means changing it there too.
    for (auto [button, method] : {std::pair{"Get X2", "YesGetX2"}, {"No Thanks", "NoDontGetX2"}}) {
        const Button& control = ButtonAt(button);
        ASSERT_EQ(control.onClick.size(), 1u) << button;
        EXPECT_EQ(control.onClick[0].target.Get(), &manager);
        EXPECT_EQ(control.onClick[0].method, method);
    }
    std::set<std::string> sounds;
    for (const Sound& sound : scene.FindObjectOfType<AudioManager>()->sounds)
        sounds.insert(sound.name);
    for (const char* name : {"Right Chest", "Wrong Chest", "Taking Coins"})
        EXPECT_THAT(sounds, Contains(name));
    // Every object of the game is in the one file; only the car and the store lie elsewhere.
    const std::string text = ReadText(std::filesystem::path(TARNWICK_ASSETS_DIR) / kFile);
    // The quotes are part of what is sought, or "Instant Cash" would be found inside "Instant Cash
    // Canvas".
    for (const char* name :
         {"\"Instant Cash\"", "\"Instant Cash Canvas\"", "\"Instant Cash Waiting\""})
        EXPECT_THAT(text, HasSubstr(name));
    const std::string main =
        ReadText(std::filesystem::path(TARNWICK_ASSETS_DIR) / "scenes/game.json");
    EXPECT_THAT(main, Not(HasSubstr("Instant Cash")));
}

TEST_F(ShippedInstantCash, AGameOnTheShippedSceneGoesRoundAndIsHeldBackADay) {
    EXPECT_FALSE(manager._enivronmentParent->activeSelf());
    EXPECT_FALSE(manager.waitingPanel->activeSelf());
    // Taken before the round, so that the payout can be checked as a difference.
    const float before = loaded.content.player.PlayerBalance();
    // As the treasure-room video's reward does: the garage screen gets out of the way first.
    scene.FindObjectOfType<GaragesDisplay>()->OpenInstantCash();
    ASSERT_TRUE(StepUntil(InstantCashManager::Stage::WaitingForTap));
    EXPECT_FALSE(manager._gameplayCar->activeSelf());
    // The row stands in the main camera's view, and a touch on the coin chest takes it.
    const Camera* camera = Camera::main(loaded.runtime);
    ASSERT_NE(camera, nullptr);
    // Found only now because the chests have changed places before the tap is awaited. Viewport
    // coordinates run from 0 to 1 across the picture, so 0.1 to 0.9 keeps a chest off the edges,
    // and a positive z puts it in front of the camera.
    Vector2 coins;
    for (const Ref<TreasureChest>& chest : manager._chests) {
        Vector3 seen = camera->WorldToViewportPoint(chest->transform().position());
        EXPECT_GT(seen.x, 0.1f);
        EXPECT_LT(seen.x, 0.9f);
        EXPECT_GT(seen.y, 0.1f);
        EXPECT_LT(seen.y, 0.9f);
        EXPECT_GT(seen.z, 0.0f);
        Vector3 screen = camera->WorldToScreenPoint(chest->transform().position());
        if (chest->chosen) coins = {screen.x, screen.y};
    }
    // Pressed and lifted without a step between, so the game must notice a tap that falls within
    // one frame.
    loaded.world.input.Press(coins).Lift();
    ASSERT_TRUE(StepUntil(InstantCashManager::Stage::AwaitingAnswer));
    const float prize = manager.lastPrize();
    EXPECT_EQ(manager.treasureWinAmount->text, std::to_string(static_cast<int>(prize)));
    // Declining the doubling must pay the prize once, which the balance below checks to the exact
    // value.
    ButtonAt("No Thanks").Click();
    ASSERT_TRUE(StepUntil(InstantCashManager::Stage::Hidden));
    EXPECT_EQ(loaded.content.player.PlayerBalance(), before + prize);
    EXPECT_TRUE(manager._gameplayCar->activeSelf());
    EXPECT_THAT(recorder.events, Contains("Take Me Back To The Garage From Instant Cash"));
    EXPECT_TRUE(loaded.world.settings.HasKey(SaveManager::INSTANT_CASH_TIMER));
    EXPECT_FALSE(loaded.world.log.Contains("InstantCashManager"));
    EXPECT_FALSE(loaded.world.log.Contains("TreasureChest"));

    // Asking again right after a round must show the wait, in the same call and without a step,
    // with the full day still to go.
    EventManager::TriggerEvent(EventNames::OpenInstantCash);
    EXPECT_TRUE(manager.waitingPanel->activeSelf());
    EXPECT_EQ(manager.waitingCountdown->text, "24:00:00");
}

// One edit of the shipped file, and the one line the game stops with.
TEST(BrokenInstantCash, EachFaultIsOneLineNamingTheFileAndTheField) {
    // One replacement in the file's text. A complaint that starts with '.' or ':' is about a field
    // and is put after the common prefix; the others, such as invalid JSON, stand on their own.
    struct Case {
        const char* from;
        const char* to;
        const char* complaint;
    };
    const char* kField = "instant_cash.json: Instant Cash#InstantCashManager";
    // Two swaps are quoted at once so that either can be damaged, and the index in the line tells
    // which: [2, 2, 5] is entry 0, [3, 0, 4] entry 1. A minimum of 0.6 is valid alone and fails
    // only against the maximum of 0.5; a chest at -2.5 no longer mirrors the one at +3.
    const Case cases[] = {
        {"\"_minimumPrizeShare\": 0.2", "\"_minimumPrizeShare\": -0.1",
         "._minimumPrizeShare: must be 0 to 1000"},
        {"\"_maximumPrizeShare\": 0.5", "\"_maximumPrizeShare\": 1e999",
         "is not valid JSON: number overflow parsing '1e999'"},
        {"\"_maximumPrizeShare\": 0.5", "\"_maximumPrizeShare\": NaN", "is not valid JSON"},
        {"\"_maximumPrizeShare\": 0.5", "\"_maximumPrizeShare\": \"NaN\"",
         "._maximumPrizeShare: expected a number"},
        {"\"_minimumPrizeShare\": 0.2", "\"_minimumPrizeShare\": 0.6",
         ": _minimumPrizeShare: must not be more than _maximumPrizeShare"},
        {"[2, 0, 5], [2, 0, 4]", "[2, 2, 5], [2, 0, 4]",
         ": _randomNumbersInspector[0]: swaps a chest with itself"},
        {"[2, 0, 5], [2, 0, 4]", "[2, 0, 7], [2, 0, 4]",
         ": _randomNumbersInspector[0]: the speed must divide 180 degrees"},
        {"[2, 0, 5], [2, 0, 4]", "[2, 0, 5], [3, 0, 4]",
         ": _randomNumbersInspector[1]: must name chests 0 to 2"},
        {"[2, 0, 5], [2, 0, 4]", "[2, 0, 5], [2, 0.5, 4]",
         ": _randomNumbersInspector[1]: must hold whole numbers"},
        {"\"Instant Cash/Treasure Room/Chests/Chest Right\"\n", "\n",
         ": _chests: needs 3 chests, not 2"},
        {"\"position\": [0, 0, -3]", "\"position\": [0, 0, -2.5]",
         ": _chests: must stand at z = -d, 0 and +d on their parent"},
        {"\"_syncSteps\": 60", "\"_syncSteps\": 0", "._syncSteps: must be 1 to 1e+06"},
    };
    const std::string shipped = ReadText(std::filesystem::path(TARNWICK_ASSETS_DIR) / kFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        TempDirectory folder;
        // The whole folder is copied for each case, since the scene needs its other files and the
        // shipped ones must stay as they are.
        std::filesystem::copy(TARNWICK_ASSETS_DIR, folder.path(),
                              std::filesystem::copy_options::recursive);
        std::string text = shipped;
        const std::size_t at = text.find(c.from);
        // If the shipped values are changed, this stops the test and shows which case needs its
        // text brought up to date.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        // Removing the last chest leaves a comma before the closing bracket.
        if (std::string(c.to) == "\n") text.replace(text.rfind(",", at), 1, "");
        std::ofstream(folder / kFile) << text;
        std::string error;
        try {
            // Building the content is enough to meet the fault; the scene is never woken.
            LoadedContent loaded(folder.path());
        } catch (const ContentError& thrown) {
            error = thrown.what();
        }
        // With nothing thrown the string is empty, so a fault that goes unnoticed fails here.
        EXPECT_THAT(error, HasSubstr("instant_cash.json: "));
        const bool field = c.complaint[0] == '.' || c.complaint[0] == ':';
        EXPECT_THAT(error, HasSubstr(field ? std::string(kField) + c.complaint : c.complaint));
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace tarnwick
