#pragma once

#include <filesystem>

namespace tarnwick {

// Where the game's content is when no --assets is given: beside an installed program, in
// share/tarnwick next to its bin/ folder; otherwise the assets/ of the source tree it was
// built from, so a program run from its build folder needs no flag either.
class AssetsFolder {
public:
    // For the program at this path.
    static std::filesystem::path For(const std::filesystem::path& program);
    // For the running program.
    static std::filesystem::path OfThisProgram();
    // The source tree's assets/ the program was built with.
    static std::filesystem::path Built();
};

}  // namespace tarnwick
