#pragma once

#include <deque>

#include "platform/input/InputSource.h"

namespace tarnwick {

// The input of tests and bots: each sampled frame takes the next queued state, or, when the
// queue is empty, the standing state (no touch by default).
class ScriptedInput : public InputSource {
public:
    void Sample(InputState& state) override;

    // Queues the input of one coming frame.
    void Queue(const InputState& frame) { queued_.push_back(frame); }
    // What every frame after the queue sees.
    InputState standing;
    std::size_t queuedFrames() const { return queued_.size(); }

private:
    std::deque<InputState> queued_;
};

}  // namespace tarnwick
