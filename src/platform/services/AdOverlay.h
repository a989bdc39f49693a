#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace tarnwick {

// Where the rewarded-video overlay (VideoOverlay) puts its parts on a screen of a size (pixels
// from the bottom-left corner, like the input's): it covers the screen, names what plays in the
// middle with the seconds left below, and has a close button in the top-right corner. The
// drawing and the service's own reading of the taps (its TakeInput) both place it here, so the
// button takes touches exactly where it is drawn.
class AdOverlay {
public:
    static Rect CloseButton(Vector2 screenSize);
    // The centre of the title's line and of the countdown's line.
    static Vector2 TitleCentre(Vector2 screenSize);
    static Vector2 CountdownCentre(Vector2 screenSize);
    // The em size of the overlay's texts, in pixels.
    static float TextSize(Vector2 screenSize);
};

}  // namespace tarnwick
