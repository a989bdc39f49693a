#pragma once

#include <cstddef>

#include "platform/input/InputSource.h"
#include "platform/recording/InputRecording.h"

namespace tarnwick {

// Plays a recording back: the input source of its frames and the clock of their times. The
// front end moves it on a frame and steps the runtime by frameSeconds(); the runtime's sample
// then gives that frame's input as it was recorded, bit for bit.
class ReplayInput : public InputSource {
public:
    explicit ReplayInput(InputRecording recording) : recording_(std::move(recording)) {}

    // Moves on to the next recorded frame; false once every frame has been played.
    bool Advance();
    // The time of the current frame.
    float frameSeconds() const { return playing_ ? recording_.frameSeconds(current_) : 0.0f; }
    // The current frame's input; after the last frame, none.
    void Sample(InputState& state) override;

    const InputRecording& recording() const { return recording_; }
    std::size_t framesPlayed() const { return next_; }

private:
    InputRecording recording_;
    std::size_t next_ = 0;
    std::size_t current_ = 0;
    bool playing_ = false;
};

}  // namespace tarnwick
