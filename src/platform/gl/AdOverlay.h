#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace tarnwick {

// Where the rewarded-video overlay puts its parts on a screen of a size (pixels from the
// bottom-left corner, like the input's): it covers the screen, names what plays in the middle
// with the seconds left below, and has a close button in the top-right corner. The front end
// that takes the touches asks CloseButton whether a tap closes the video early
// (LocalAdsService::CloseEarly); while the overlay shows, no touch reaches the game.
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
