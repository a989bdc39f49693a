#include "app/WindowedGame.h"

#include <algorithm>
#include <utility>

#include "app/LocalServices.h"
#include "platform/local/LocalAdsService.h"
#include "platform/scene/Runtime.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlLoop.h"
#include "platform/sdl/SdlRumble.h"
#include "platform/sdl/SdlSubsystem.h"
#include "platform/sdl/SdlWindow.h"

namespace tarnwick {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// The longest step a frame takes, so a stall (a window dragged, a slow disk) does not leap.
constexpr double kLongestStep = 0.1;
// How long an idle window sleeps at most before it looks again (for --frames, and a closing
// that brings no event).
constexpr int kIdleWaitMilliseconds = 500;

}  // namespace

WindowedGame::WindowedGame(const Options& options) : options_(options) {}

WindowedGame::~WindowedGame() {
    // The game's sources stop their voices as they go, so it leaves before the sound.
    game_.reset();
}

std::unique_ptr<WindowedGame> WindowedGame::Open(const Options& options, std::string& error) {
    std::unique_ptr<WindowedGame> opened(new WindowedGame(options));
    opened->video_ = options.offscreen ? SdlSubsystem::StartOffscreenVideo(error)
                                       : SdlSubsystem::StartVideo(error);
    if (!opened->video_) return nullptr;
    SdlWindow::Options window;
    window.hidden = options.offscreen;
    opened->window_ = SdlWindow::Open(window, opened->log_, error);
    if (!opened->window_) return nullptr;
    if (options.makeRenderer) {
        opened->renderer_ = options.makeRenderer(opened->log_, error);
        if (!opened->renderer_) return nullptr;
    }
    if (!options.offscreen) {
        std::string soundError;
        opened->audio_ = SdlAudioDevice::Open(soundError);
        if (!opened->audio_) opened->log_.Warning(soundError + "; playing silent");
        opened->rumble_ = std::make_unique<SdlRumble>(opened->log_);
    }
    opened->input_.SetScreen(opened->window_->mapping());
    return opened;
}

bool WindowedGame::Start(const CommandLine& commandLine, std::string& error) {
    commandLine_ = commandLine;
    Devices devices;
    // The bot plays through its own script; the window's hands then only switch full screen.
    devices.input = options_.input != nullptr ? options_.input
                    : commandLine.botPlays()  ? nullptr
                                              : &input_;
    devices.audio = audio_.get();
    devices.vibrator = rumble_.get();
    devices.fontMetrics = renderer_ ? renderer_->fontMetrics() : nullptr;
    devices.pictures = renderer_ ? renderer_->pictureTaker() : nullptr;
    devices.application = &requests_;
    game_ = Game::Create(commandLine, error, devices);
    if (!game_) return false;
    replaying_ = !commandLine.replayPath.empty();
    if (rumble_) runtime().AddPolled(*rumble_);
    if (renderer_) renderer_->ShowAdsOf(&game_->services().ads);
    return true;
}

Vector2 WindowedGame::screenSize() const {
    return window_->mapping().screenSize();
}

void WindowedGame::Frame(float seconds) {
    Step(seconds);
    // A minimised window shows nothing, and swapping it may not wait for the display.
    if (minimised_) return;
    Draw();
    Present();
}

void WindowedGame::Step(float seconds) {
    PumpEvents();
    if (!replaying_) {
        game_->Step(seconds);
    } else if (!replayEnded_) {
        // A replay steps its recorded frame times; once through, the last frame stays on
        // screen until the window is closed.
        replayEnded_ = !game_->ReplayFrame();
    }
    AnswerRequests();
}

void WindowedGame::PumpEvents() {
    const SdlLoop::News news = SdlLoop::Pump(*window_, input_, rumble_.get());
    quietFrames_ = news.anything ? 0 : quietFrames_ + 1;
    if (news.closed) closed_ = true;
    if (news.minimised) minimised_ = *news.minimised;
    // The video's overlay is the window's: the back key closes it early, as its close button.
    LocalAdsService& ads = game_->services().ads;
    if (news.back && ads.IsPlaying()) {
        ads.CloseEarly();
        input_.Swallow(Key::Escape);
    }
    // A replay plays on as recorded: a pause would drop its frames.
    if (!news.focused || replaying_) return;
    if (!*news.focused && PlayedByHand()) game_->PauseLevel();
    SetPaused(!*news.focused);
}

bool WindowedGame::PlayedByHand() const {
    return !replaying_ && options_.input == nullptr && !commandLine_.autoplay;
}

bool WindowedGame::Idle() const {
    constexpr int kQuietFramesBeforeIdle = 2;
    const Runtime& running = game_->runtime();
    return minimised_ || running.paused() ||
           (running.held() && quietFrames_ >= kQuietFramesBeforeIdle);
}

void WindowedGame::AnswerRequests() {
    if (requests_.quit) closed_ = true;
    if (!std::exchange(requests_.startOver, false)) return;
    if (replaying_) {
        // The recording goes no further than its game did.
        replayEnded_ = true;
        return;
    }
    StartOver();
}

// A new game on the same command line, and a new renderer: the old one's caches know the
// content that goes with the old game.
void WindowedGame::StartOver() {
    std::string error;
    game_.reset();
    if (options_.makeRenderer) {
        renderer_.reset();
        renderer_ = options_.makeRenderer(log_, error);
    }
    if ((options_.makeRenderer && !renderer_) || !Start(CommandLine(commandLine_), error)) {
        log_.Error("cannot start over: " + error);
        closed_ = true;
    }
}

void WindowedGame::SetPaused(bool paused) {
    runtime().SetPaused(paused);
    if (audio_) audio_->SetPaused(paused);
    // A controller left shaking in the player's hands while they are elsewhere would be rude.
    if (paused && rumble_) rumble_->Cancel();
}

void WindowedGame::Draw() {
    window_->BeginFrame();
    if (renderer_) renderer_->Draw(runtime(), window_->mapping().viewport());
}

void WindowedGame::Present() {
    window_->Present();
}

bool WindowedGame::WriteScreenshot(const std::filesystem::path& file, std::string& error) {
    if (!renderer_) {
        error = "--screenshot needs the OpenGL renderer, which this build does not have yet";
        return false;
    }
    const ScreenMapping::Viewport& screen = window_->mapping().viewport();
    return renderer_->WriteScreenshot(runtime(), file, screen.width, screen.height, error);
}

void WindowedGame::Run(std::optional<int64_t> frames) {
    double last = SdlLoop::Now();
    double step = kFrameSeconds;
    for (int64_t frame = 0; !closed_ && (!frames || frame < *frames); ++frame) {
        if (Idle()) {
            const bool woken = SdlLoop::WaitForEvent(kIdleWaitMilliseconds);
            // The time asleep is no time the game lived through.
            last = SdlLoop::Now() - kFrameSeconds;
            if (!woken) continue;
        }
        Frame(static_cast<float>(step));
        // Without vertical sync the frame ends early; it waits out the rest of its 1/60 s.
        SdlLoop::Sleep(kFrameSeconds - (SdlLoop::Now() - last));
        const double end = SdlLoop::Now();
        step = std::min(kLongestStep, end - last);
        last = end;
    }
}

}  // namespace tarnwick
