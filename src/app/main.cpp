/*
 * Turns the command line into one run of the program and its exit code. Main parses the arguments
 * and tries the modes in a fixed order, so the first one asked for wins, and a window is opened
 * when none is. The runs share one convention for errors: a failing step fills a string, and Fail
 * prints it and hands back the exit code. A window that cannot be opened turns into a headless
 * run, and an exception that escapes a mode is reported by main in the same form.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/AssetsFolder.h"
#include "app/CarPictures.h"
#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "app/Game.h"
#include "app/TourPictures.h"
#include "app/WindowedGame.h"
#include "platform/gl/GlFrameRenderer.h"
#include "platform/services/MessageText.h"

namespace {

using tarnwick::CommandLine;

// Used when the command line gives no frame count; at the screenshot's steps of 1/60 s it comes to
// 10 seconds of play.
constexpr int64_t kHeadlessFrames = 600;

// Hands exitCode straight back so that callers can report and return in one statement: 1 for a run
// that failed, 2 for arguments that did not parse.
int Fail(const std::string& error, int exitCode) {
    std::cerr << "tarnwick: " << tarnwick::MessageText::Line(error) << '\n';
    return exitCode;
}

// A window drawn by the OpenGL renderer.
tarnwick::WindowedGame::Options Drawn() {
    tarnwick::WindowedGame::Options options;
    // Only the factory's address is stored; no renderer is made here.
    options.makeRenderer = &tarnwick::GlFrameRenderer::Create;
    return options;
}

int RunHeadless(const CommandLine& commandLine) {
    std::string error;
    std::unique_ptr<tarnwick::Game> game = tarnwick::Game::Create(commandLine, error);
    if (!game) return Fail(error, 1);
    // A replay takes precedence over autoplay and over a frame count.
    if (!commandLine.replayPath.empty()) {
        game->Replay();
        return 0;
    }
    if (commandLine.autoplay) return game->Autoplay(*commandLine.autoplay, std::cerr) ? 0 : 1;
    game->Run(commandLine.frames.value_or(kHeadlessFrames));
    return 0;
}

// Steps the frames at 1/60 s each off screen, then has the renderer draw the next and write it.
int RunScreenshot(const CommandLine& commandLine) {
    std::string error;
    tarnwick::WindowedGame::Options options = Drawn();
    options.offscreen = true;
    std::unique_ptr<tarnwick::WindowedGame> game = tarnwick::WindowedGame::Open(options, error);
    if (!game) return Fail("cannot draw off screen: " + error, 1);
    if (!game->Start(commandLine, error)) return Fail(error, 1);
    // With a count of 0 the loop is skipped and the picture shows the game as Start left it.
    const int64_t frames = commandLine.frames.value_or(kHeadlessFrames);
    for (int64_t i = 0; i < frames; ++i)
        game->Step(1.0f / 60.0f);
    if (!game->WriteScreenshot(commandLine.screenshotPath, error)) return Fail(error, 1);
    return 0;
}

// The window, or, where none can be opened, one line that says so and a bot's headless run.
int RunWindowed(CommandLine commandLine) {
    std::string error;
    std::unique_ptr<tarnwick::WindowedGame> game = tarnwick::WindowedGame::Open(Drawn(), error);
    if (!game && !commandLine.replayPath.empty()) {
        std::cerr << "tarnwick: " << tarnwick::MessageText::Line(error)
                  << "; playing the replay headless instead\n";
        return RunHeadless(commandLine);
    }
    if (!game) {
        // Keeps the bot's number if one was given. The command line was taken by value, so these
        // edits stay local to the fallback.
        commandLine.autoplay = commandLine.autoplay.value_or(1);
        commandLine.throwawaySave = true;
        std::cerr << "tarnwick: " << tarnwick::MessageText::Line(error) << "; playing --autoplay "
                  << *commandLine.autoplay << " headless instead, on a throwaway save\n";
        return RunHeadless(commandLine);
    }
    if (!game->Start(commandLine, error)) return Fail(error, 1);
    // The optional count is passed on as it is, without the headless default.
    game->Run(commandLine.frames);
    return 0;
}

int Main(int argc, char** argv) {
    std::string error;
    // argv + 1 skips the program's name.
    std::optional<CommandLine> commandLine = CommandLine::Parse({argv + 1, argv + argc}, error);
    if (!commandLine) return Fail(error, 2);
    if (commandLine->help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (!commandLine->checkContentPath.empty()) {
        return tarnwick::ContentCheck::Run(commandLine->checkContentPath, std::cout);
    }
    if (!commandLine->carPicturesPath.empty()) {
        const std::filesystem::path assets = commandLine->assetsPath.empty()
                                                 ? tarnwick::AssetsFolder::OfThisProgram()
                                                 : std::filesystem::path(commandLine->assetsPath);
        return tarnwick::CarPictures::Render(assets, commandLine->carPicturesPath, std::cout);
    }
    if (!commandLine->tourPath.empty()) return tarnwick::TourPictures::Run(*commandLine, std::cerr);
    // Tested before headless, so asking for both still writes the picture.
    if (!commandLine->screenshotPath.empty()) return RunScreenshot(*commandLine);
    if (commandLine->headless) return RunHeadless(*commandLine);
    return RunWindowed(*commandLine);
}

}  // namespace

int main(int argc, char** argv) {
    // Game::Create already turns a failed start into one line; this is the last guard for the
    // run itself, so nothing ends in an abort with a raw library message.
    try {
        return Main(argc, argv);
    } catch (...) {
        // current_exception has to be called inside the handler, where the caught exception is
        // still the current one.
        return Fail("stopped: " + tarnwick::Game::FailureLine(std::current_exception()), 1);
    }
}
