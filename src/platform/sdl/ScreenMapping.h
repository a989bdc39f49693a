#pragma once

#include "platform/math/Vector2.h"

namespace tarnwick {

// Where the game's screen lies in a window, and how a point of the window maps onto it. The game
// is a portrait game: its screen is the whole drawable while that is at most 9:16 wide, and a
// centred 9:16 strip of it (black bars either side) when the window is wider, so a landscape
// window shows the interface whole rather than cut at the top and bottom. The screen is never
// smaller than one pixel, so a window shrunk to nothing still has a screen to lay out on.
class ScreenMapping {
public:
    // A rectangle of the drawable in pixels, from its bottom-left corner, as OpenGL takes it.
    struct Viewport {
        int x = 0;
        int y = 0;
        int width = 1;
        int height = 1;
        friend bool operator==(const Viewport&, const Viewport&) = default;
    };

    ScreenMapping() = default;
    // The window's size in its own points and its drawable's in pixels (more on a high-density
    // display).
    ScreenMapping(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    const Viewport& viewport() const { return viewport_; }
    Vector2 screenSize() const;
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }

    // A point of the window in points from its top-left corner (the mouse), in screen pixels
    // from the screen's bottom-left corner: the top-left pixel of a portrait window is at
    // (0, height - 1). Points over the bars fall outside the screen.
    Vector2 FromWindow(float x, float y) const;
    // A point of the window as fractions of its size from the top-left corner (a finger).
    Vector2 FromNormalized(float x, float y) const;
    // Whether a point in screen pixels lies on the screen rather than over a bar.
    bool OnScreen(Vector2 screenPoint) const;

private:
    Vector2 FromDrawable(float x, float yFromTop) const;

    int drawableWidth_ = 1;
    int drawableHeight_ = 1;
    float pixelsPerPointX_ = 1.0f;
    float pixelsPerPointY_ = 1.0f;
    Viewport viewport_;
};

}  // namespace tarnwick
