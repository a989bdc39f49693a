#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "app/Bot.h"
#include "app/WindowedGame.h"
#include "data/Preferences.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptedInput.h"
#include "platform/local/LocalAdsService.h"
#include "platform/local/SilentAudioDevice.h"
#include "platform/local/SqliteSettingsStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlRumble.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "presentation/AudioManager.h"
#include "presentation/PauseMenu.h"
#include "services/AdManager.h"
#include "support/MixedOutput.h"
#include "support/OneDrawingThread.h"
#include "support/ProgramRun.h"
#include "support/ScenePath.h"
#include "support/SettingsRows.h"
#include "support/TempDirectory.h"
#include "testing/CapturingLog.h"
#include "testing/FixedPictureTaker.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// Notes what the window asks of its renderer.
class RecordingRenderer : public FrameRenderer {
public:
    // The frame is the runtime's count when the picture was asked for, which tells a test which
    // moment the shot belongs to.
    struct Shot {
        std::filesystem::path file;
        int width, height;
        int64_t frame;
    };

    // Paints nothing. Both lists grow together, so the same index in each belongs to one draw, and
    // a paused game adds the same frame number again.
    void Draw(Runtime& runtime, const ScreenMapping::Viewport& viewport) override {
        viewports.push_back(viewport);
        frames.push_back(runtime.time().frameCount());
    }
    // No file is written. A refusal fills in the error and leaves the list of shots as it was, so
    // a test can follow the failure back through the window.
    bool WriteScreenshot(Runtime& runtime, const std::filesystem::path& file, int width, int height,
                         std::string& error) override {
        if (refuse) {
            error = "the disk is full";
            return false;
        }
        shots.push_back({file, width, height, runtime.time().frameCount()});
        return true;
    }
    PictureTaker* pictureTaker() override { return &pictures; }

    std::vector<ScreenMapping::Viewport> viewports;
    std::vector<int64_t> frames;
    std::vector<Shot> shots;
    bool refuse = false;
    FixedPictureTaker pictures{"pictures"};
};

// The whole game in a window on SDL's off-screen driver, sound into its dummy device, its
// settings and analytics in a folder of its own.
class WindowedGameTest : public ::testing::Test {
protected:
    // The last argument of setenv, 0, keeps a driver already chosen in the environment. The two
    // paths are set here because Start takes the command line later, in Open.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        DrawOnOneThread();
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        commandLine.settingsPath = (folder / "settings.db").string();
        commandLine.analyticsPath = (folder / "analytics.jsonl").string();
    }

    // Opens the window (skipping the test where SDL has none) and starts the game in it.
    bool Open(WindowedGame::Options options = {}) {
        // A test that brings its own factory keeps it, and then the fixture's renderer pointer
        // stays null.
        if (!options.makeRenderer) {
            options.makeRenderer = [this](Log&, std::string&) {
                // Ownership leaves with the returned pointer. The fixture keeps a plain pointer to
                // look through, which is good only while the game holds the renderer.
                auto made = std::make_unique<RecordingRenderer>();
                renderer = made.get();
                return made;
            };
        }
        std::string error;
        game = WindowedGame::Open(options, error);
        // False means only that no window came up, and callers skip on it. A game that fails to
        // start is recorded as a test failure instead, and Open still returns true.
        if (!game) return false;
        EXPECT_TRUE(game->Start(commandLine, error)) << error;
        return true;
    }

    void Push(SDL_Event event) { SDL_PushEvent(&event); }
    // The left mouse button goes down (or up) over this point of the window.
    void PushPress(int x, int y, Uint32 type = SDL_MOUSEBUTTONDOWN) {
        SDL_Event press{};
        press.type = type;
        press.button.windowID = game->window().id();
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = x;
        press.button.y = y;
        Push(press);
    }
    void WindowEvent(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = game->window().id();
        event.window.event = what;
        Push(event);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            game->Frame(1.0f / 60.0f);
    }
    void PushKey(SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = game->window().id();
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = key;
            Push(event);
            Frames(1);
        }
    }
    // The left button pressed and let go at a point of the game's screen (pixels from its
    // bottom-left corner), held down over so many frames; over none, both come between two
    // frames, as from a quick hand or xdotool's click.
    void ClickAt(Vector2 point, int framesHeld = 1) {
        const int x = static_cast<int>(point.x);
        const int y = static_cast<int>(game->screenSize().y - 1 - point.y);
        PushPress(x, y);
        Frames(framesHeld);
        PushPress(x, y, SDL_MOUSEBUTTONUP);
        Frames(2);
    }
    // The same over the middle of a widget of the game.
    void Click(std::string_view path, int framesHeld = 1) {
        GameObject* widget = AtPath(game->runtime().scene(), path);
        ASSERT_NE(widget, nullptr) << path;
        ClickAt(widget->GetComponent<RectTransform>()->screenRect().center(), framesHeld);
    }
    // A game saved on the garage screen: no car in progress, the tutorial done, coins for any
    // car of the first garage.
    void SaveAGameOnTheGarageScreen() {
        auto opened = SqliteSettingsStore::Open(commandLine.settingsPath, log);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetString("CurrentCar", "0,-1");
        opened.store->SetInt("Tutorial Done", 1);
        opened.store->SetFloat("PlayerBalance", 500.0f);
    }
    // Plays a rewarded video of the treasure room's unit, once loaded.
    LocalAdsService& PlayAVideo() {
        Runtime& runtime = game->runtime();
        auto& ads = dynamic_cast<LocalAdsService&>(runtime.platform().ads);
        const AdManager* adManager = runtime.scene().FindObjectOfType<AdManager>();
        ads.Load(adManager->settings->IdOf("treasureRoom"));
        for (int i = 0; i < 600 && !ads.IsLoaded(); ++i)
            Frames(1);
        EXPECT_TRUE(ads.IsLoaded());
        ads.Show();
        Frames(2);
        EXPECT_TRUE(ads.IsPlaying());
        return ads;
    }
    bool Showing(std::string_view path) {
        GameObject* found = AtPath(game->runtime().scene(), path);
        return found != nullptr && found->activeInHierarchy();
    }

    TempDirectory folder;
    CapturingLog log;
    CommandLine commandLine;
    std::unique_ptr<WindowedGame> game;
    RecordingRenderer* renderer = nullptr;
};

TEST_F(WindowedGameTest, LosingFocusPausesTheGameAndItsSoundAndGainingItResumes) {
    if (!Open()) GTEST_SKIP() << "no SDL window here";
    Frames(3);
    Runtime& runtime = game->runtime();
    auto* ads = dynamic_cast<LocalAdsService*>(&runtime.platform().ads);
    ASSERT_NE(ads, nullptr);
    const AdManager* adManager = runtime.scene().FindObjectOfType<AdManager>();
    ASSERT_NE(adManager, nullptr);
    ads->Load(adManager->settings->IdOf("x2"));
    const float timeScale = runtime.time().timeScale();
    const double time = runtime.time().time();
    const double unscaled = runtime.time().unscaledTime();
    const int64_t frame = runtime.time().frameCount();

    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(120);  // two seconds away, four times the ad's load
    EXPECT_TRUE(runtime.paused());
    EXPECT_EQ(runtime.time().time(), time);
    EXPECT_EQ(runtime.time().unscaledTime(), unscaled);
    EXPECT_EQ(runtime.time().frameCount(), frame);
    EXPECT_EQ(runtime.time().timeScale(), timeScale);
    EXPECT_FALSE(ads->IsLoaded());
    // The window still shows the held frame.
    EXPECT_EQ(renderer->frames.back(), frame);

    // The first start plays the tutorial's level: its pause menu came up as the window went
    // out of sight, and the player, back, resumes from it.
    EXPECT_TRUE(Showing("Pause Screen"));

    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.windowID = game->window().id();
    back.key.keysym.sym = SDLK_ESCAPE;
    Push(back);
    Frames(1);
    EXPECT_FALSE(runtime.paused());
    EXPECT_FALSE(Showing("Pause Screen"));
    EXPECT_EQ(runtime.time().frameCount(), frame + 1);
    EXPECT_EQ(runtime.time().timeScale(), timeScale);
    Frames(20);
    EXPECT_FALSE(ads->IsLoaded());
    Frames(20);
    EXPECT_TRUE(ads->IsLoaded());
}

// Gone out of sight in a level, the window leaves the pause menu laid out and drawn: the
// player comes back to it, and it stays until they resume.
TEST_F(WindowedGameTest, LosingFocusInALevelLeavesThePauseMenuShownUntilThePlayerResumes) {
    if (!Open()) GTEST_SKIP() << "no SDL window here";
    Frames(30);
    const std::size_t drawn = renderer->frames.size();
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(1);
    ASSERT_TRUE(Showing("Pause Screen"));
    const auto* resume =
        AtPath(game->runtime().scene(), "Pause Screen/Panel/Resume")->GetComponent<RectTransform>();
    EXPECT_GT(resume->screenRect().width, 0.0f);
    EXPECT_EQ(renderer->frames.size(), drawn + 1);

    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames(60);
    EXPECT_TRUE(Showing("Pause Screen"));
    EXPECT_TRUE(game->runtime().held());
    Click("Pause Screen/Panel/Resume");
    EXPECT_FALSE(Showing("Pause Screen"));
    EXPECT_FALSE(game->runtime().held());
}

bool AnyHeard(const std::vector<int>& frames) {
    return std::any_of(frames.begin(), frames.end(), [](int frame) { return frame != 0; });
}

// What reaches SDL: the music from the first frames. The window away, nothing: the output is
// paused, every voice held where it is. Back, the pause menu shows and the music plays again,
// while the spray that sounded as the window went waits for the menu to close.
TEST_F(WindowedGameTest, TheWindowAwaySilencesTheSoundAndBackUnderTheMenuOnlyTheMusicPlays) {
    if (!Open()) GTEST_SKIP() << "no SDL window here";
    auto* device = dynamic_cast<SdlAudioDevice*>(&game->runtime().platform().audio);
    ASSERT_NE(device, nullptr);
    MixedOutput output;
    Frames(30);
    output.WaitSeconds(0.2);
    EXPECT_TRUE(AnyHeard(output.LeftFrom(0))) << "the music";
    Runtime::Scope scope(game->runtime());
    AudioManager& audio = *AudioManager::Instance();
    audio.StartLoop("Spray");
    Frames(2);

    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(1);
    EXPECT_TRUE(device->paused());
    std::size_t from = output.frames();
    output.WaitSeconds(0.2);
    EXPECT_FALSE(AnyHeard(output.LeftFrom(from)));
    EXPECT_TRUE(audio.IsPlaying(audio.music));
    EXPECT_TRUE(audio.IsPlaying("Spray"));

    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames(1);
    EXPECT_FALSE(device->paused());
    ASSERT_TRUE(Showing("Pause Screen"));
    from = output.frames();
    output.WaitSeconds(0.2);
    EXPECT_TRUE(AnyHeard(output.LeftFrom(from)));
    const AudioSource* spray = nullptr;
    const AudioSource* music = nullptr;
    for (std::size_t i = 0; i < audio.sounds.size(); ++i) {
        if (audio.sounds[i].name == "Spray") spray = audio.sources()[i].Get();
        if (audio.sounds[i].name == audio.music) music = audio.sources()[i].Get();
    }
    ASSERT_TRUE(spray != nullptr && music != nullptr);
    EXPECT_TRUE(spray->isPaused());
    EXPECT_FALSE(music->isPaused());

    Click("Pause Screen/Panel/Resume");
    EXPECT_FALSE(spray->isPaused());
    EXPECT_TRUE(spray->isPlaying());
}

// Minimised, nothing is drawn (nor swapped, which need not wait for a display then) until the
// window is back.
TEST_F(WindowedGameTest, AMinimisedWindowDrawsNothingUntilItIsBack) {
    if (!Open()) GTEST_SKIP() << "no SDL window here";
    Frames(3);
    const std::size_t drawn = renderer->frames.size();
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frames(10);
    EXPECT_EQ(renderer->frames.size(), drawn);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frames(2);
    EXPECT_EQ(renderer->frames.size(), drawn + 2);
}

// The bot never looks at a pause menu: a window it plays in only pauses.
TEST_F(WindowedGameTest, LosingFocusWhileTheBotPlaysShowsNoPauseMenu) {
    commandLine.autoplay = 1;
    if (!Open()) GTEST_SKIP() << "no SDL window here";
    Frames(30);
    auto* device = dynamic_cast<SdlAudioDevice*>(&game->runtime().platform().audio);
    ASSERT_NE(device, nullptr);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(5);
    EXPECT_TRUE(device->paused());
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames(5);
    EXPECT_FALSE(device->paused());
    EXPECT_FALSE(Showing("Pause Screen"));
    EXPECT_FALSE(game->runtime().held());
}

TEST_F(WindowedGameTest, ThePauseMenusQuitAsksFirstAndYesClosesTheWindow) {
    if (!Open()) GTEST_SKIP() << "no SDL window here";
    Frames(30);
    PushKey(SDLK_ESCAPE);
    ASSERT_TRUE(Showing("Pause Screen"));
    Click("Pause Screen/Panel/Quit");
    ASSERT_TRUE(Showing("Quit Question"));
    Click("Quit Question/Panel/No");
    EXPECT_FALSE(Showing("Quit Question"));
    EXPECT_FALSE(game->closed());
    Click("Pause Screen/Panel/Quit");
    Click("Quit Question/Panel/Yes");
    EXPECT_TRUE(game->closed());
}

// Reset progress starts a fresh game, with a renderer of its own, on the same settings file:
// the tutorial's first start again, the player's switches kept.
TEST_F(WindowedGameTest, ResetProgressStartsAFreshGameOnTheSameSettingsFile) {
    int renderers = 0;
    WindowedGame::Options options;
    options.makeRenderer = [this, &renderers](Log&, std::string&) {
        ++renderers;
        auto made = std::make_unique<RecordingRenderer>();
        renderer = made.get();
        return made;
    };
    if (!Open(options)) GTEST_SKIP() << "no SDL window here";
    Frames(30);
    game->runtime().platform().settings.SetFloat("PlayerBalance", 5000.0f);
    PushKey(SDLK_ESCAPE);
    Click("Pause Screen/Panel/Vibration");
    Click("Pause Screen/Panel/Reset Progress");
    ASSERT_TRUE(Showing("Pause Screen/Reset Question"));
    const Runtime* before = &game->runtime();
    Click("Pause Screen/Reset Question/Panel/Yes");
    EXPECT_NE(&game->runtime(), before);
    EXPECT_EQ(renderers, 2);
    EXPECT_FALSE(game->closed());
    EXPECT_FALSE(Showing("Pause Screen"));
    EXPECT_FALSE(game->runtime().held());
    const PauseMenu* menu = game->runtime().scene().FindObjectOfType<PauseMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->inLevel());
    EXPECT_FALSE(menu->IsOn(Preferences::Switch::Vibration));
    game.reset();
    EXPECT_THAT(SettingsRows(folder / "settings.db"),
                ElementsAre("CurrentCar string '0,-1'", "CurrentLevel int 0", "Garage0 int 0",
                            "MusicOn int 1", "SoundEffectsOn int 1", "VibrationOn int 0"));
}

// Over a video the back key is the overlay's close button: the video ends early, and the game
// under it does not also go back.
TEST_F(WindowedGameTest, TheBackKeyClosesAPlayingVideoAndGoesNoFurther) {
    if (!Open()) GTEST_SKIP() << "no SDL window here";
    Frames(3);
    LocalAdsService& ads = PlayAVideo();
    ASSERT_TRUE(ads.IsPlaying());
    PushKey(SDLK_ESCAPE);
    EXPECT_FALSE(ads.IsPlaying());
    EXPECT_FALSE(Showing("Pause Screen"));
}

// The video covers the game: the game sees no press on it, and a click on the overlay's close
// button, where it is drawn (over the level's pause button), closes the video and is not also
// the game's.
TEST_F(WindowedGameTest, AClickOnTheVideosCloseButtonClosesItAndTheGameUnderItSeesNoPress) {
    if (!Open()) GTEST_SKIP() << "no SDL window here";
    Frames(30);
    ASSERT_TRUE(Showing("Pause Button"));
    LocalAdsService& ads = PlayAVideo();
    ASSERT_TRUE(ads.IsPlaying());
    PushPress(270, 480);
    Frames(1);
    EXPECT_THAT(game->runtime().input().touches, SizeIs(0));
    EXPECT_FALSE(game->runtime().input().pointerHeld);
    PushPress(270, 480, SDL_MOUSEBUTTONUP);
    Frames(2);
    EXPECT_TRUE(ads.IsPlaying());

    ClickAt(AdOverlay::CloseButton(game->screenSize()).center(), 0);
    EXPECT_FALSE(ads.IsPlaying());
    EXPECT_FALSE(Showing("Pause Screen"));
    // The game takes the mouse again.
    Click("Pause Button/Button");
    EXPECT_TRUE(Showing("Pause Screen"));
}

// Gone out of focus, a window may get its focus back a moment after the player's click (SDL
// passes it on late), or never (a desktop where nothing hands it out): the click itself is the
// player's return, and a car of the garage answers a single click. Moving over the window is
// no return.
TEST_F(WindowedGameTest, AClickOnAWindowThatLostFocusIsAnsweredAtOnce) {
    SaveAGameOnTheGarageScreen();
    if (!Open()) GTEST_SKIP() << "no SDL window here";
    Frames(240);
    const GameObject* cars = AtPath(game->runtime().scene(), "Garage Screen/Cars");
    ASSERT_NE(cars, nullptr);
    ASSERT_GT(cars->transform().childCount(), 0u);
    const auto* firstCar = cars->transform().GetChild(0).gameObject().GetComponent<RectTransform>();
    const PauseMenu* menu = game->runtime().scene().FindObjectOfType<PauseMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->inLevel());

    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(2);
    ASSERT_TRUE(game->runtime().paused());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = game->window().id();
    motion.motion.x = 100;
    motion.motion.y = 100;
    Push(motion);
    Frames(2);
    EXPECT_TRUE(game->runtime().paused());

    ClickAt(firstCar->screenRect().center(), 0);
    EXPECT_FALSE(game->runtime().paused());
    for (int i = 0; i < 600 && !menu->inLevel(); ++i)
        Frames(1);
    EXPECT_TRUE(menu->inLevel());
}

TEST_F(WindowedGameTest, AWindowResizedToOnePixelOrToLandscapeKeepsRunningLetterboxed) {
    if (!Open()) GTEST_SKIP() << "no SDL window here";
    Frames(2);
    struct Case {
        int width, height;
        ScreenMapping::Viewport viewport;
    };
    // The game keeps a 9 to 16 picture in a wide window: 720 high gives 720 * 9 / 16 = 405 wide,
    // and (1280 - 405) / 2 = 437.5 is cut to 437 at the left. A window narrower than that shape,
    // such as 2 by 1000, is used whole, and a single pixel still gives a width of 1, not 0.
    for (Case c : {Case{1, 1, {0, 0, 1, 1}}, Case{1280, 720, {437, 0, 405, 720}},
                   Case{2, 1000, {0, 0, 2, 1000}}, Case{540, 960, {0, 0, 540, 960}}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // The same game goes through every size in turn, so each case also tests the change from
        // the one before.
        SDL_SetWindowSize(game->window().handle(), c.width, c.height);
        const int64_t before = game->runtime().time().frameCount();
        Frames(30);
        EXPECT_EQ(game->runtime().time().frameCount(), before + 30);
        // The game is told the size of the viewport, not of the window: 1280 by 720 arrives as 405
        // by 720.
        EXPECT_EQ(
            game->runtime().input().screenSize,
            Vector2(static_cast<float>(c.viewport.width), static_cast<float>(c.viewport.height)));
        EXPECT_EQ(renderer->viewports.back(), c.viewport);
        EXPECT_EQ(game->screenSize(), game->runtime().input().screenSize);
    }
}

TEST_F(WindowedGameTest, TheMouseAndTheBackKeyReachTheGamesInput) {
    if (!Open()) GTEST_SKIP() << "no SDL window here";
    Frames(1);
    PushPress(270, 480);
    // The key is queued behind the press and both are read in one frame, so the checks below find
    // them in the same input state.
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.windowID = game->window().id();
    back.key.keysym.sym = SDLK_ESCAPE;
    Push(back);
    Frames(1);
    const InputState& input = game->runtime().input();
    ASSERT_THAT(input.touches, SizeIs(1));
    EXPECT_EQ(input.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.touches[0].position, Vector2(270, 479));
    EXPECT_TRUE(input.KeyDown(Key::Escape));
}

TEST_F(WindowedGameTest, ABotsInputFeedsTheGameInsteadOfTheWindows) {
    ScriptedInput bot;
    WindowedGame::Options options;
    options.input = &bot;
    if (!Open(options)) GTEST_SKIP() << "no SDL window here";
    // The script needs the screen's size before it is given a press. Its points are already in the
    // game's coordinates, so (10, 20) arrives without being turned over.
    bot.SetScreenSize(game->screenSize());
    bot.Press({10, 20});
    // A press from the window in the same frame: were it let through, it would appear as a second
    // touch or replace the bot's.
    PushPress(0, 0);
    Frames(1);
    const InputState& input = game->runtime().input();
    ASSERT_THAT(input.touches, SizeIs(1));
    EXPECT_EQ(input.touches[0].position, Vector2(10, 20));
    EXPECT_EQ(input.screenSize, Vector2(540, 960));
}

TEST_F(WindowedGameTest, WithAutoplayTheBotPlaysInTheWindowAtItsFixedFrameTime) {
    // Must come before Open, which hands the command line to the game.
    commandLine.autoplay = 1;
    if (!Open()) GTEST_SKIP() << "no SDL window here";
    PushPress(270, 480);
    // A quarter of a second is passed in, yet the game must advance by a sixtieth, so that the
    // bot's play does not depend on how fast the window runs.
    game->Frame(0.25f);
    const Runtime& runtime = game->runtime();
    EXPECT_FLOAT_EQ(runtime.time().unscaledDeltaTime(), 1.0f / 60.0f);
    // The bot's script feeds the game, on its own screen; the window's mouse does not.
    for (const Touch& touch : runtime.input().touches)
        EXPECT_NE(touch.position, Vector2(270, 479));
    // The bot's screen is twice the window's size each way but has the same shape, so the viewport
    // still fills all 540 by 960.
    EXPECT_EQ(runtime.input().screenSize, Vector2(1080, 1920));
    EXPECT_EQ(renderer->viewports.back(), (ScreenMapping::Viewport{0, 0, 540, 960}));
}

// The mouse as a person moves it, driven by the bot's hands: each frame the finger the bot has
// down becomes the mouse's motion and left button in SDL's queue, in window coordinates.
class MouseHands {
public:
    MouseHands(WindowedGame& game, uint64_t seed)
        : game_(&game), bot_(game.runtime(), hands_, seed) {
        // With the window's own size, the bot's points turn into window points by flipping y
        // alone, without scaling.
        hands_.SetScreenSize(game.screenSize());
    }

    // Call this before the game's step, so that the step finds the events queued. The bot thinks,
    // its hands are sampled, and the first touch alone becomes the mouse; motion goes before the
    // button so that a press lands where the pointer already is.
    void Frame() {
        bot_.Think();
        hands_.Sample(state_);
        if (state_.touches.empty()) {
            // The finger can be gone without an ending phase having been seen; the button is then
            // let go at the last point, or it would stay down.
            if (down_) Button(SDL_MOUSEBUTTONUP, at_);
            return;
        }
        const Touch& touch = state_.touches.front();
        // Undoes the window's own flip: a touch at y 479 on a screen 960 high is sent as 960 - 1 -
        // 479 = 480. Fractions of a pixel are cut off.
        const SDL_Point to{static_cast<int>(touch.position.x),
                           static_cast<int>(game_->screenSize().y - 1 - touch.position.y)};
        if (!down_ || to.x != at_.x || to.y != at_.y) Motion(to);
        // A touch first seen when it is already over moves the pointer but presses nothing.
        if (!down_ && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) {
            Button(SDL_MOUSEBUTTONDOWN, to);
            ++presses_;
        } else if (down_ &&
                   (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)) {
            Button(SDL_MOUSEBUTTONUP, to);
        }
    }
    int presses() const { return presses_; }

private:
    void Motion(SDL_Point to) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = game_->window().id();
        event.motion.x = to.x;
        event.motion.y = to.y;
        // The relative motion needs the old point, so at_ is replaced only once the event has been
        // queued.
        event.motion.xrel = to.x - at_.x;
        event.motion.yrel = to.y - at_.y;
        // Motion sent just ahead of a press reports no button, since down_ changes only in Button.
        event.motion.state = down_ ? SDL_BUTTON_LMASK : 0;
        SDL_PushEvent(&event);
        at_ = to;
    }
    void Button(Uint32 type, SDL_Point at) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = game_->window().id();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = at.x;
        event.button.y = at.y;
        SDL_PushEvent(&event);
        down_ = type == SDL_MOUSEBUTTONDOWN;
    }

    WindowedGame* game_;
    // Must stay above bot_: members are built in the order they are declared, and the bot is built
    // with these hands.
    ScriptedInput hands_;
    Bot bot_;
    InputState state_;
    SDL_Point at_{0, 0};
    bool down_ = false;
    int presses_ = 0;
};

TEST_F(WindowedGameTest, TheMousePlaysTheFirstLevelStartToFinishThroughTheEventQueue) {
    if (!Open()) GTEST_SKIP() << "no SDL window here";
    GameObject* complete = nullptr;
    // The object is found once and then watched: it becomes active when the level is over.
    for (GameObject* root : game->runtime().scene().Roots()) {
        if (root->name() == "Level Complete") complete = root;
    }
    ASSERT_NE(complete, nullptr);
    MouseHands mouse(*game, 11);
    // Fifteen minutes of play at most.
    constexpr int kMostFrames = 60 * 900;
    int frame = 0;
    for (; frame < kMostFrames && !complete->activeSelf(); ++frame) {
        // The hands go first, so this step reads the events made for it. Step advances the game
        // without drawing, which suits a run of up to 54000 frames.
        mouse.Frame();
        game->Step(1.0f / 60.0f);
    }
    EXPECT_TRUE(complete->activeSelf()) << "the level did not end in " << frame << " frames";
    // Shows that the level was finished by pressing and did not end by itself.
    EXPECT_GT(mouse.presses(), 3);
}

TEST_F(WindowedGameTest, SoundPlaysThroughTheMixerAndVibrationGoesToTheRumble) {
    if (!Open()) GTEST_SKIP() << "no SDL window here";
    Frames(1);
    Runtime& runtime = game->runtime();
    EXPECT_NE(dynamic_cast<SdlAudioDevice*>(&runtime.platform().audio), nullptr);
    EXPECT_NE(dynamic_cast<SdlRumble*>(&runtime.platform().vibrator), nullptr);
    AudioManager* audio = runtime.scene().FindObjectOfType<AudioManager>();
    ASSERT_NE(audio, nullptr);
    Runtime::Scope scope(runtime);
    audio->Play("Right Chest");
    ASSERT_THAT(audio->sources(), SizeIs(audio->sounds.size()));
    EXPECT_TRUE(audio->IsPlaying("Right Chest"));
    EXPECT_FALSE(audio->IsPlaying("Wrong Chest"));
    // The music loops through the mixer from the first frame.
    EXPECT_TRUE(audio->IsPlaying(audio->music));
}

TEST_F(WindowedGameTest, OffScreenThereIsNoSoundAndTheScreenshotIsOfTheLastFrameDrawn) {
    WindowedGame::Options options;
    options.offscreen = true;
    if (!Open(options)) GTEST_SKIP() << "no SDL window here";
    EXPECT_NE(dynamic_cast<SilentAudioDevice*>(&game->runtime().platform().audio), nullptr);
    for (int i = 0; i < 7; ++i)
        game->Step(1.0f / 60.0f);
    // Step never asks for a draw, so the screenshot has to be rendered when it is requested.
    EXPECT_THAT(renderer->viewports, SizeIs(0));
    std::string error;
    ASSERT_TRUE(game->WriteScreenshot(folder / "shot.png", error)) << error;
    ASSERT_THAT(renderer->shots, SizeIs(1));
    EXPECT_EQ(renderer->shots[0].file, folder / "shot.png");
    EXPECT_EQ(renderer->shots[0].width, 540);
    EXPECT_EQ(renderer->shots[0].height, 960);
    // Seven steps were taken, and asking for the picture adds none.
    EXPECT_EQ(renderer->shots[0].frame, 7);

    renderer->refuse = true;
    EXPECT_FALSE(game->WriteScreenshot(folder / "shot.png", error));
    EXPECT_EQ(error, "the disk is full");
}

TEST_F(WindowedGameTest, TheGameTakesItsPicturesThroughTheWindowsRenderer) {
    if (!Open()) GTEST_SKIP() << "no SDL window here";
    // Comparing addresses shows that the platform holds the renderer's own picture taker and not
    // another one.
    EXPECT_EQ(game->runtime().platform().pictures, &renderer->pictures);
}

TEST_F(WindowedGameTest, ARendererThatCannotBeMadeLeavesNoWindowToPlayIn) {
    std::string error;
    // A trial opening with the default renderer, closed again at once. It separates a machine
    // without windows from the refusal tested below.
    if (!WindowedGame::Open({}, error)) GTEST_SKIP() << "no SDL window here: " << error;
    WindowedGame::Options options;
    options.makeRenderer = [](Log&, std::string& error) -> std::unique_ptr<FrameRenderer> {
        error = "the paint shader does not build";
        return nullptr;
    };
    EXPECT_EQ(WindowedGame::Open(options, error), nullptr);
    EXPECT_EQ(error, "the paint shader does not build");
}

TEST_F(WindowedGameTest, AReplayPlaysInTheWindowThroughALostFocusAndLeavesTheRecordedSettings) {
    // A separate headless run makes the recording and leaves its own settings file to compare
    // with. The replay below writes to settings.db, so neither run touches the other's file.
    const ProgramRun recorded = ProgramRun::In(
        folder.path(), "--headless --autoplay 1 --record bot.rec --settings recorded.db");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    commandLine.replayPath = (folder / "bot.rec").string();
    if (!Open()) GTEST_SKIP() << "no SDL window here";
    Frames(10);
    // Elsewhere on the desk: a game would pause here, a replay must not drop its frames.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Starts at the ten frames already run, so it counts every call to Frame; the limit stops a
    // replay that never ends.
    int frames = 10;
    for (; !game->replayEnded() && frames < 100000; ++frames)
        game->Frame(1.0f / 60.0f);
    ASSERT_TRUE(game->replayEnded());
    // The last frame stays on screen; the game no longer steps.
    const int64_t lastFrame = game->runtime().time().frameCount();
    Frames(5);
    EXPECT_EQ(game->runtime().time().frameCount(), lastFrame);
    // One draw for each call, including those without focus and the five after the end, when the
    // game has stopped stepping.
    EXPECT_EQ(renderer->frames.size(), static_cast<std::size_t>(frames + 5));
    // The game is destroyed before its settings are read, so the rows compared are those it leaves
    // behind.
    game.reset();
    EXPECT_THAT(SettingsRows(folder / "recorded.db"), ::testing::Contains("CurrentLevel int 0"));
    EXPECT_EQ(SettingsRows(folder / "settings.db"), SettingsRows(folder / "recorded.db"));
}

TEST_F(WindowedGameTest, ClosingTheWindowEndsTheRun) {
    if (!Open()) GTEST_SKIP() << "no SDL window here";
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before Run, so the loop meets it on its first pass.
    Push(quit);
    game->Run(std::nullopt);  // returns, or the test hangs
    EXPECT_TRUE(game->closed());
    // The frame that finds the quit event is still stepped and drawn, and no other follows.
    EXPECT_THAT(renderer->frames, ElementsAre(1));
}

}  // namespace
}  // namespace tarnwick
