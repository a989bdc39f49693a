#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ProgramRequests.h"
#include "platform/local/StderrLog.h"
#include "platform/sdl/SdlInput.h"

namespace tarnwick {

class FrameRenderer;
class InputSource;
class Log;
class SdlAudioDevice;
class SdlRumble;
class SdlSubsystem;
class SdlWindow;

// The game in a window: SDL's events feed the input, the game steps, the renderer draws into
// the letterboxed screen and the frame is shown. Sound goes through SDL_mixer (or nowhere, said
// once, when no device opens) and vibration to a controller's rumble. While the window has lost
// the player's attention the runtime is paused, and so is the sound; a level played by hand
// shows its pause menu first, so the player comes back to it. The game may ask to quit (the
// window closes) or to start over (a fresh game and renderer on the same settings, the
// --record file begun anew).
class WindowedGame {
public:
    struct Options {
        // A hidden window on SDL's off-screen driver, with no sound and no controllers: for
        // pictures drawn where no display is needed.
        bool offscreen = false;
        // Makes the renderer once the window's context is current (null, with the error set to
        // one line, when it cannot: then there is no window to play in). Without one, frames
        // show the bare black screen.
        std::function<std::unique_ptr<FrameRenderer>(Log& log, std::string& error)> makeRenderer;
        // Feeds the game instead of the window's mouse, fingers and keys (a script, which then
        // follows screenSize()); F11 still switches full screen. With --autoplay the bot's own
        // script feeds it.
        InputSource* input = nullptr;
    };

    // Opens the window and its devices. Answers nothing, with error set to one line, when no
    // window can be opened (no display, no OpenGL 3.3): the caller runs headless instead.
    static std::unique_ptr<WindowedGame> Open(const Options& options, std::string& error);
    ~WindowedGame();

    // Builds the game on the window's devices; false, with error set to one line, when the
    // content cannot be read or anything else fails on the way.
    bool Start(const CommandLine& commandLine, std::string& error);

    // One frame: the events that came, a step of the game (none while paused; the bot's frames
    // are always 1/60 s, a replay's as recorded), the drawing.
    void Frame(float seconds);
    // The events that came, then a step of the game; nothing is drawn.
    void Step(float seconds);
    // Clears the window and draws the game's screen, not yet shown.
    void Draw();
    void Present();
    // Runs frames until the window is closed, or `frames` have run: each step as long as the
    // frame before it took (at most 1/10 s, so a stall does not leap), paced to the display's
    // refresh or to 60 a second. Paused, minimised, or held still under the pause menu with no
    // event for two frames, the loop sleeps until an event comes and runs no frame meanwhile
    // (a wait that ends without one counts as a frame run).
    void Run(std::optional<int64_t> frames);
    // The game's current frame drawn off screen at the size of the window's game screen, as a
    // PNG; false with error set to one line.
    bool WriteScreenshot(const std::filesystem::path& file, std::string& error);

    bool closed() const { return closed_; }
    // A --replay that has played all its frames.
    bool replayEnded() const { return replayEnded_; }
    Runtime& runtime() { return game_->runtime(); }
    Game& game() { return *game_; }
    SdlWindow& window() { return *window_; }
    SdlInput& input() { return input_; }
    Vector2 screenSize() const;
    FrameRenderer* renderer() { return renderer_.get(); }

private:
    explicit WindowedGame(const Options& options);
    void PumpEvents();
    void SetPaused(bool paused);
    // Played by the player's own hands, not a bot's script or a recording.
    bool PlayedByHand() const;
    bool Idle() const;
    // What the game asked during the frame.
    void AnswerRequests();
    void StartOver();

    Options options_;
    StderrLog log_;
    // In the order they are needed; the game goes first, since its sources still reach the
    // sound as they stop.
    std::unique_ptr<SdlSubsystem> video_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<FrameRenderer> renderer_;
    SdlInput input_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<SdlRumble> rumble_;
    std::unique_ptr<Game> game_;
    CommandLine commandLine_;
    ProgramRequests requests_;
    bool closed_ = false;
    bool replaying_ = false;
    bool replayEnded_ = false;
    bool minimised_ = false;
    // Frames since the last event came.
    int quietFrames_ = 0;
};

}  // namespace tarnwick
