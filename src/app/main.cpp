#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    using tarnwick::CommandLine;
    std::string error;
    std::optional<CommandLine> commandLine = CommandLine::Parse({argv + 1, argv + argc}, error);
    if (!commandLine) {
        std::cerr << "tarnwick: " << error << '\n';
        return 2;
    }
    if (commandLine->help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (!commandLine->headless) {
        std::cerr << "tarnwick: the window is not built yet; running headless\n";
    }
    std::unique_ptr<tarnwick::Game> game = tarnwick::Game::Create(*commandLine, error);
    if (!game) {
        std::cerr << "tarnwick: " << error << '\n';
        return 1;
    }
    game->Run(commandLine->frames.value_or(600));
    return 0;
}
