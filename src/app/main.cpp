#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "app/Game.h"
#include "platform/services/MessageText.h"

namespace {

int Fail(const std::string& error, int exitCode) {
    std::cerr << "tarnwick: " << tarnwick::MessageText::Line(error) << '\n';
    return exitCode;
}

int Main(int argc, char** argv) {
    using tarnwick::CommandLine;
    std::string error;
    std::optional<CommandLine> commandLine = CommandLine::Parse({argv + 1, argv + argc}, error);
    if (!commandLine) return Fail(error, 2);
    if (commandLine->help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (!commandLine->checkContentPath.empty()) {
        return tarnwick::ContentCheck::Run(commandLine->checkContentPath, std::cout);
    }
    if (!commandLine->headless) {
        std::cerr << "tarnwick: the window is not built yet; running headless\n";
    }
    std::unique_ptr<tarnwick::Game> game = tarnwick::Game::Create(*commandLine, error);
    if (!game) return Fail(error, 1);
    if (commandLine->autoplay) return game->Autoplay(*commandLine->autoplay, std::cerr) ? 0 : 1;
    game->Run(commandLine->frames.value_or(600));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Game::Create already turns a failed start into one line; this is the last guard for the
    // run itself, so nothing ends in an abort with a raw library message.
    try {
        return Main(argc, argv);
    } catch (...) {
        return Fail("stopped: " + tarnwick::Game::FailureLine(std::current_exception()), 1);
    }
}
