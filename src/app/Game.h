#pragma once

#include <exception>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Devices.h"
#include "platform/local/StderrLog.h"

namespace tarnwick {

class Autoplay;
class ContentRegistry;
class Runtime;
class SessionRecording;
struct LocalServices;

// The composition root: the local outside services, the content, and the runtime with the
// game scene built from them.
class Game {
public:
    // Opens the settings store, reads the content and builds the scene, on the window's devices
    // where it has them. Answers nothing, with error set to one line, when the content cannot be
    // read or anything else fails on the way.
    static std::unique_ptr<Game> Create(const CommandLine& commandLine, std::string& error,
                                        const Devices& devices = {});
    ~Game();

    // What was thrown, as one escaped line fit to end a message with.
    static std::string FailureLine(std::exception_ptr failure);

    // Steps the given number of frames of 1/60 s.
    void Run(int64_t frames);
    // One frame of these seconds; when the bot plays, its move and then a frame of 1/60 s, so
    // its run repeats exactly whatever the frames took.
    void Step(float seconds);
    // Lets the bot play until it has sold this many cars in all, its progress lines on the
    // stream; false when a level got stuck.
    bool Autoplay(int levels, std::ostream& progress);
    // The pause menu over a level being played, laid out at once without a frame (the window
    // lost the player's attention and its frames stop); nothing outside a level.
    void PauseLevel();
    // Plays the --replay recording through, headless and without waiting between frames.
    void Replay();
    // Steps the --replay recording's next frame; false once all have been played.
    bool ReplayFrame();
    Runtime& runtime() { return *runtime_; }
    Log& log() { return log_; }
    LocalServices& services() { return *services_; }

private:
    Game();
    static std::unique_ptr<Game> Start(const CommandLine& commandLine, const Devices& devices);

    // Declared in the order they are needed, so the runtime goes first: its components still
    // reach the content and the services as they leave.
    StderrLog log_;
    std::unique_ptr<SessionRecording> session_;
    std::unique_ptr<LocalServices> services_;
    std::unique_ptr<ContentRegistry> content_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<tarnwick::Autoplay> autoplay_;
};

}  // namespace tarnwick
