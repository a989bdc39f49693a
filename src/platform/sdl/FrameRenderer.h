#pragma once

#include <filesystem>
#include <string>

#include "platform/sdl/ScreenMapping.h"

namespace tarnwick {

class FontMetrics;
class PictureTaker;
class Runtime;
class VideoOverlay;

// What the window draws its frames with: the OpenGL renderer. It reads the runtime's scene and
// never writes game state. The window makes its context current, clears the drawable and sets
// the viewport to the game's screen before each Draw, and swaps after it; the renderer keeps
// to that viewport, origin included, so the bars of a letterboxed window stay black.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;

    // Draws the frame into the game's screen, the viewport given (in drawable pixels from its
    // bottom-left corner); the screen's size is also the runtime's input screen size.
    virtual void Draw(Runtime& runtime, const ScreenMapping::Viewport& viewport) = 0;
    // Draws the runtime's frame off screen at this size and writes it to a PNG file. Answers
    // false, with error set to one line, when it cannot.
    virtual bool WriteScreenshot(Runtime& runtime, const std::filesystem::path& file, int width,
                                 int height, std::string& error) = 0;
    // How its font measures glyphs, so that texts wrap where they are drawn; none until it has
    // one.
    virtual const FontMetrics* fontMetrics() const { return nullptr; }
    // What takes the player's pictures of the scene; none until it has one.
    virtual PictureTaker* pictureTaker() { return nullptr; }
    // The rewarded-video overlay shows while this service plays a video.
    virtual void ShowAdsOf(const VideoOverlay* /*ads*/) {}
};

}  // namespace tarnwick
