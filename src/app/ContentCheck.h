#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tarnwick {

class ContentRegistry;

// `tarnwick --check-content DIR`: reads a content folder with the game's own loader, without
// starting the game, and names every fault it finds, one line each naming the file and the
// field. Past what the loader refuses, it maps every sticker's outline onto every car's right
// side the way the laser's path is made, since a sticker may be picked on any car.
class ContentCheck {
public:
    // The faults in the order found; none for content the game can start on.
    static std::vector<std::string> Faults(const std::filesystem::path& folder);
    // Writes the faults, or "content OK", to out; answers the exit code (0 clean, 1 faulty).
    static int Run(const std::filesystem::path& folder, std::ostream& out);

private:
    static void CheckOutlines(const std::filesystem::path& folder, const ContentRegistry& registry);
};

}  // namespace tarnwick
