/*
 * Plays the tour on an off-screen window and turns each pictured stop into a PNG file and lines of
 * layout faults. Run calls Play with a visitor that prints the faults and then writes the picture;
 * Play opens the window, starts the game and hands the visitor to a Tour. One error string runs
 * through all of it, and Run prints it when Play answers false.
 */
#include "app/TourPictures.h"

#include <memory>

#include "app/Bot.h"
#include "app/LocalServices.h"
#include "app/Tour.h"
#include "app/WindowedGame.h"
#include "gameplay/TapTargetCheck.h"
#include "platform/gl/GlFrameRenderer.h"
#include "platform/services/MessageText.h"
#include "platform/ui/LayoutCheck.h"
#include "presentation/LeftCarCheck.h"

namespace tarnwick {

namespace fs = std::filesystem;

bool TourPictures::Play(const CommandLine& commandLine, const Visit& visit, std::string& error) {
    WindowedGame::Options options;
    options.offscreen = true;
    options.makeRenderer = &GlFrameRenderer::Create;
    std::unique_ptr<WindowedGame> window = WindowedGame::Open(options, error);
    if (!window) {
        error = "cannot draw off screen: " + error;
        return false;
    }
    // Start creates the game, and the lines below reach through it for the script and the runtime,
    // so they must come after it has succeeded.
    if (!window->Start(commandLine, error)) return false;
    // The bot touches the screen it is pictured on.
    ScriptedInput& script = window->game().services().script;
    script.SetScreenSize(window->screenSize());
    Tour tour(window->runtime(), script, Bot::SeedFor(commandLine.seed));
    return tour.Play(
        TourPlan::Stops(),
        [&](int number, const TourStop& stop) { return visit(*window, number, stop, error); },
        error);
}

std::vector<std::string> TourPictures::Faults(Runtime& runtime) {
    std::vector<std::string> faults = LayoutCheck::All(runtime);
    LeftCarCheck::Faults(runtime, faults);
    TapTargetCheck::Faults(runtime, faults);
    return faults;
}

int TourPictures::Run(const CommandLine& commandLine, std::ostream& out) {
    const fs::path folder = commandLine.tourPath;
    std::error_code made;
    fs::create_directories(folder, made);
    std::string error;
    const bool played = Play(
        commandLine,
        [&](WindowedGame& game, int number, const TourStop& stop, std::string& problem) {
            // The name without its last four characters heads the fault lines: "01 first
            // start.png" gives "01 first start". Faults neither stop the tour nor change the exit
            // code; a picture that fails does both.
            const std::string file = TourPlan::FileName(number, stop);
            for (const std::string& fault : Faults(game.runtime()))
                out << file.substr(0, file.size() - 4) << ": " << MessageText::Line(fault) << '\n';
            return game.WriteScreenshot(folder / file, problem);
        },
        error);
    if (played) return 0;
    out << "tarnwick: --tour: " << MessageText::Line(error) << '\n';
    return 1;
}

}  // namespace tarnwick
