#pragma once

namespace tarnwick {

// What a front end draws over the game while an ads service's video covers the screen, for a
// service that plays its videos in the game's own window (AdOverlay places its parts). A phone's
// ads library draws its own and has none.
class VideoOverlay {
public:
    virtual ~VideoOverlay() = default;
    virtual bool IsPlaying() const = 0;
    // The whole seconds shown count down from this.
    virtual float SecondsLeft() const = 0;
};

}  // namespace tarnwick
