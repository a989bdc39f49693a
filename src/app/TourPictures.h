#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/TourPlan.h"

namespace tarnwick {

class Runtime;
class WindowedGame;

// `tarnwick --tour DIR`: the tour of every screen on a fresh game, drawn by the game's renderer
// off screen (SDL's off-screen driver; no display needed) at the window's 540 x 960, each
// state written as "NN <state>.png", and what the layout checks find on it said in one line
// each ("NN <state>: <fault>"). The game keeps its settings in memory and writes its analytics
// nowhere, so the player's own save is never touched.
class TourPictures {
public:
    // Called at each pictured state with the game as it stands; false stops the tour.
    using Visit = std::function<bool(WindowedGame& game, int number, const TourStop& stop,
                                     std::string& error)>;

    // Writes the pictures into the command line's tour folder; answers the exit code (1, with
    // one line on `out`, when nothing can be drawn, the game cannot start, a state does not
    // show or a picture cannot be written).
    static int Run(const CommandLine& commandLine, std::ostream& out);
    // Opens the off-screen window, starts the game of the command line and plays the tour,
    // visiting each pictured state; false with error set to one line.
    static bool Play(const CommandLine& commandLine, const Visit& visit, std::string& error);
    // What the layout checks find wrong with the screen as it stands, one line each.
    static std::vector<std::string> Faults(Runtime& runtime);
};

}  // namespace tarnwick
