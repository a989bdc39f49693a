#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "SourceAssets.h"
#include "app/Bot.h"
#include "core/EventManager.h"
#include "gameplay/InputHandler.h"
#include "gameplay/LaserBeam.h"
#include "gameplay/SprayGun.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "presentation/AudioManager.h"
#include "presentation/PauseMenu.h"
#include "support/LoadedContent.h"
#include "support/ScenePath.h"

namespace tarnwick {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Not;

// What the player hears of the shipped game while the bot plays it by touches: the bus's events
// and the sounds' plays and stops in one list, in the order they came ("event Begin Level",
// "play Purchase", "stop Spray").
class GameSoundsTest : public ::testing::Test {
protected:
    explicit GameSoundsTest(std::function<void(SettingsStore&)> settle = nullptr) {
        if (settle) settle(loaded.world.settings);
        EventManager& bus = *loaded.runtime.scene().FindObjectOfType<EventManager>();
        bus.SetTrace([this](std::string_view, std::string_view name) {
            TakeCalls();
            heard.push_back("event " + std::string(name));
        });
        loaded.runtime.Load();
        audio = AudioManager::Instance();
        HearClicks();
    }

    // Every click of every button, the swatches and tiles cloned as the game goes included:
    // noted after the button's own listeners, before what all clicks share.
    void HearClicks() {
        for (Button* button : loaded.runtime.scene().FindObjectsOfType<Button>(true)) {
            const SlotTable::Handle& handle = button->handle();
            if (!hooked.insert({handle.slot, handle.generation}).second) continue;
            button->AddListener([this] {
                TakeCalls();
                heard.push_back("click");
            });
        }
    }

    void TakeCalls() {
        const std::vector<std::string>& calls = loaded.world.audio.calls();
        for (; taken < calls.size(); ++taken)
            heard.push_back(calls[taken]);
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), entry));
    }
    // One frame of the bot; then `each`, to look at the frame.
    template <class Each>
    void PlayUntilSold(int cars, Each each) {
        for (int frame = 0; frame < 40000 && Count("event Accepted This Offer") < cars; ++frame) {
            bot.Think();
            loaded.runtime.Step(1.0f / 60.0f);
            TakeCalls();
            HearClicks();
            each();
        }
        ASSERT_EQ(Count("event Accepted This Offer"), cars);
    }
    void PlayUntilSold(int cars) {
        PlayUntilSold(cars, [] {});
    }
    // The entries of `heard` that are among these, in order.
    std::vector<std::string> Only(const std::set<std::string>& kept) const {
        std::vector<std::string> only;
        for (const std::string& entry : heard)
            if (kept.contains(entry)) only.push_back(entry);
        return only;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            loaded.runtime.Step(1.0f / 60.0f);
            TakeCalls();
        }
    }
    // The bot plays until it sprays and the spray is heard; then its finger stays down, still.
    void PlayUntilTheSprayIsHeard() {
        for (int frame = 0; frame < 20000 && !audio->IsPlaying("Spray"); ++frame) {
            bot.Think();
            Step(1);
        }
        ASSERT_TRUE(audio->IsPlaying("Spray"));
        loaded.world.input.ClearScript();
    }
    void Back() {
        loaded.world.input.PressKey(Key::Escape);
        Step(2);
    }
    // A tap of a second finger, the first still down on the car.
    void TapWithAnotherFinger(std::string_view path) {
        GameObject* widget = AtPath(loaded.runtime.scene(), path);
        ASSERT_NE(widget, nullptr) << path;
        loaded.world.input.Press(widget->GetComponent<RectTransform>()->screenRect().center(), 1)
            .Lift(1);
        Step(2);
    }
    bool Paused(const std::string& sound) const {
        for (std::size_t i = 0; i < audio->sounds.size(); ++i)
            if (audio->sounds[i].name == sound) return audio->sources()[i]->isPaused();
        return false;
    }
    // What was heard from entry `from` on.
    std::vector<std::string> Since(std::size_t from) const {
        return std::vector<std::string>(heard.begin() + static_cast<long>(from), heard.end());
    }
    // What became of the spray and the music from entry `from` on.
    std::vector<std::string> SprayAndMusicSince(std::size_t from) const {
        std::vector<std::string> kept;
        for (const std::string& entry : Since(from))
            if (entry.ends_with(" Spray") || entry.ends_with(" Music")) kept.push_back(entry);
        return kept;
    }
    bool SprayJetsPlay() {
        for (ParticleSystem* jet : loaded.runtime.scene().FindObjectsOfType<ParticleSystem>())
            if (jet->gameObject().name().starts_with("Jet") && jet->isPlaying()) return true;
        return false;
    }

    LoadedContent loaded{TARNWICK_ASSETS_DIR};
    Runtime::Scope scope{loaded.runtime};
    Bot bot{loaded.runtime, loaded.world.input, 5};
    AudioManager* audio = nullptr;
    std::vector<std::string> heard;
    std::size_t taken = 0;
    std::set<std::pair<uint32_t, uint32_t>> hooked;
};

// Events in, sounds out: the one-shots of a level come at their moments, in order.
TEST_F(GameSoundsTest, ALevelsMomentsEachPlayTheirSoundInTheirOrder) {
    PlayUntilSold(1);
    const std::vector<std::string> expected = {
        "play Music",
        "event Gameplay Started",
        "event Finished Spraying Car",
        "event Finished Laser Cutting",
        "event Sticker Right Removed",
        "play Peel",
        "event Sticker Left Removed",
        "play Peel",
        "event Game Over Routine Is Done",
        "play Level Complete",
        "play Coins",
        "event Accepted This Offer",
        "play Sale",
    };
    EXPECT_THAT(Only(std::set<std::string>(expected.begin(), expected.end())),
                ElementsAreArray(expected));
    // The offer's button: its coins land, the sale, then the tap's own sound.
    const std::vector<std::string> last(heard.end() - 5, heard.end());
    EXPECT_THAT(last, ElementsAreArray({"play Coins", "event Accepted This Offer", "play Sale",
                                        "click", "play Button"}));
    // Every tap of a button and every tap of a can is answered by the button sound, once.
    EXPECT_GT(Count("click"), 3);
    EXPECT_EQ(Count("play Button"), Count("click") + Count("event Color Container Clicked"));
    EXPECT_THAT(heard, Not(Contains("stop Music")));
}

// The spray is heard exactly while a gun's jets are seen spraying, the laser only while the
// finger drags it over the car, and neither outlasts its stage.
TEST_F(GameSoundsTest, TheSprayAndTheLaserSoundWhileTheySprayAndCutAndStopWhenTheyStop) {
    LaserBeam* laser = loaded.runtime.scene().FindObjectOfType<LaserBeam>(true);
    ASSERT_NE(laser, nullptr);
    int sprayFrames = 0;
    int laserFrames = 0;
    PlayUntilSold(1, [&] {
        const bool spraying = SprayJetsPlay();
        ASSERT_EQ(audio->IsPlaying("Spray"), spraying) << heard.back();
        sprayFrames += spraying;
        if (audio->IsPlaying("Laser")) {
            ++laserFrames;
            ASSERT_TRUE(laser->canCut && InputHandler::State()._pressing);
        }
    });
    EXPECT_GT(sprayFrames, 60);
    EXPECT_GT(laserFrames, 10);
    // Each start has its stop, the laser's before its cut is announced as done.
    // The body and each half of the sticker.
    EXPECT_GE(Count("play Spray"), 3);
    EXPECT_EQ(Count("play Spray"), Count("stop Spray"));
    EXPECT_EQ(Count("play Laser"), Count("stop Laser"));
    const std::vector<std::string> cut =
        Only({"play Laser", "stop Laser", "event Finished Laser Cutting"});
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(cut.back(), "event Finished Laser Cutting");
    EXPECT_EQ(cut[cut.size() - 2], "stop Laser");
}

// The music plays from the first frame through the level, the level-complete panel, the garage
// and the next level, on one voice, never stopped nor started again.
TEST_F(GameSoundsTest, TheMusicPlaysOnceThroughEveryScreen) {
    PlayUntilSold(2);
    EXPECT_EQ(Count("play Music"), 1);
    EXPECT_EQ(*std::find_if(heard.begin(), heard.end(),
                            [](const std::string& entry) { return entry.starts_with("play"); }),
              "play Music");
    EXPECT_THAT(heard, Not(Contains("stop Music")));
    EXPECT_TRUE(audio->IsPlaying("Music"));
    // The second car was bought in the garage.
    const std::vector<std::string> bought = Only({"event Begin Level", "play Purchase"});
    EXPECT_THAT(bought, ElementsAreArray({"event Begin Level", "play Purchase"}));
}

// The pause menu's switches: sound effects off silence the spray loop that plays, at once, and
// nothing more is heard of them; on, the next spray is heard. Music off stops it at once.
TEST_F(GameSoundsTest, TheSwitchesApplyAtOnceToWhatPlays) {
    bool switched = false;
    std::size_t offAt = 0;
    std::size_t onAt = 0;
    PlayUntilSold(1, [&] {
        if (!switched && audio->IsPlaying("Spray")) {
            switched = true;
            audio->SetSoundEffectsOn(false);
            audio->SetMusicOn(false);
            EXPECT_FALSE(audio->IsPlaying("Spray"));
            EXPECT_FALSE(audio->IsPlaying("Music"));
            offAt = heard.size();
        } else if (switched && onAt == 0 && Count("event Finished Spraying Car") == 1) {
            audio->SetSoundEffectsOn(true);
            onAt = heard.size();
        }
    });
    ASSERT_GT(onAt, offAt);
    TakeCalls();
    const std::vector<std::string> whileOff(heard.begin() + static_cast<long>(offAt),
                                            heard.begin() + static_cast<long>(onAt));
    const std::vector<std::string> afterwards(heard.begin() + static_cast<long>(onAt), heard.end());
    for (const std::string& entry : whileOff)
        EXPECT_FALSE(entry.starts_with("play")) << entry;
    EXPECT_THAT(afterwards, Contains("play Laser"));
    EXPECT_THAT(afterwards, Contains("play Spray"));
    EXPECT_EQ(Count("play Music"), 1) << "the music stays off";
}

// Escape in the middle of a spray: under the pause menu the spray's sound holds where it is
// (the finger still down, the game still) while the music plays on; the menu closed, the
// spray plays on from there, and stops when the finger lifts.
TEST_F(GameSoundsTest, UnderThePauseMenuTheSprayHoldsAndTheMusicPlaysOnThenTheSprayPlaysOn) {
    PlayUntilTheSprayIsHeard();
    const std::size_t before = heard.size();
    Back();
    ASSERT_TRUE(PauseMenu::Instance()->paused());
    Step(120);
    EXPECT_THAT(SprayAndMusicSince(before), ElementsAreArray({"pause Spray"}));
    EXPECT_TRUE(audio->IsPlaying("Spray"));
    EXPECT_TRUE(Paused("Spray"));
    EXPECT_TRUE(audio->IsPlaying("Music"));
    EXPECT_FALSE(Paused("Music"));
    // A tap on the menu is heard, under the hold too.
    TapWithAnotherFinger("Pause Screen/Panel/Vibration");
    EXPECT_THAT(Since(before), Contains("play Button"));

    const std::size_t resumed = heard.size();
    Back();
    ASSERT_FALSE(PauseMenu::Instance()->paused());
    EXPECT_THAT(SprayAndMusicSince(resumed), ElementsAreArray({"resume Spray"}));
    EXPECT_FALSE(Paused("Spray"));
    loaded.world.input.Lift();
    Step(3);
    EXPECT_THAT(SprayAndMusicSince(resumed), ElementsAreArray({"resume Spray", "stop Spray"}));
}

// Sound effects switched off under the menu stop the held spray: it does not come back when
// the menu closes, the finger still down spraying; effects on again, the next spray is heard.
TEST_F(GameSoundsTest, SoundEffectsSwitchedOffUnderThePauseMenuKeepTheHeldSprayFromComingBack) {
    PlayUntilTheSprayIsHeard();
    const std::size_t before = heard.size();
    Back();
    TapWithAnotherFinger("Pause Screen/Panel/Sound Effects");
    ASSERT_FALSE(audio->soundEffectsOn());
    Back();
    ASSERT_FALSE(PauseMenu::Instance()->paused());
    Step(30);
    EXPECT_THAT(SprayAndMusicSince(before), ElementsAreArray({"pause Spray", "stop Spray"}));
    EXPECT_FALSE(audio->IsPlaying("Spray"));

    audio->SetSoundEffectsOn(true);
    PlayUntilTheSprayIsHeard();
    EXPECT_THAT(Since(before), Contains("play Spray"));
}

class SwitchedOffGameSoundsTest : public GameSoundsTest {
protected:
    SwitchedOffGameSoundsTest()
        : GameSoundsTest([](SettingsStore& settings) {
              settings.SetInt("MusicOn", 0);
              settings.SetInt("SoundEffectsOn", 0);
          }) {}
};

// Left off in the settings, neither the music nor any effect is heard from the first frame.
TEST_F(SwitchedOffGameSoundsTest, NothingIsHeardFromTheStart) {
    PlayUntilSold(1);
    EXPECT_GT(Count("click"), 3);
    for (const std::string& entry : heard)
        EXPECT_FALSE(entry.starts_with("play")) << entry;
}

class SavedGameSoundsTest : public GameSoundsTest {
protected:
    SavedGameSoundsTest()
        : GameSoundsTest([](SettingsStore& settings) {
              settings.SetString("CurrentCar", "0,-1");
              settings.SetFloat("PlayerBalance", 500.0f);
              settings.SetInt("Tutorial Done", 1);
          }) {}
};

// Coins are heard as they land in the balance; the saved balance coming back at start, or coins
// paid out, are not.
TEST_F(SavedGameSoundsTest, OnlyARisingBalanceSoundsOfCoins) {
    for (int i = 0; i < 30; ++i)
        loaded.runtime.Step(1.0f / 60.0f);
    TakeCalls();
    ASSERT_EQ(loaded.content.player.PlayerBalance(), 500.0f);
    EXPECT_THAT(Only({"play Coins"}), testing::IsEmpty());
    loaded.content.player.AddBalance(-120.0f);
    loaded.content.player.AddBalance(0.0f);
    loaded.content.player.AddBalance(35.0f);
    TakeCalls();
    EXPECT_THAT(Only({"play Coins"}), ElementsAreArray({"play Coins"}));
}

}  // namespace
}  // namespace tarnwick
