#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace tarnwick {

class Runtime;
class Texture;

// Takes pictures of the game's scene for the player to keep: the window's renderer draws them
// off screen. A run without one (headless) takes none.
class PictureTaker {
public:
    virtual ~PictureTaker() = default;

    // The scene as the main camera sees it now, without the interface, at this size in pixels
    // (row 0 the bottom row). Null, with `error` set to one line, when it cannot be drawn.
    virtual std::unique_ptr<Texture> TakePicture(Runtime& runtime, int width, int height,
                                                 std::string& error) = 0;
    // The folder the player's pictures of the game go to.
    virtual std::filesystem::path folder() const = 0;
};

}  // namespace tarnwick
