/*
 * Advance picks the next recorded frame and Sample applies it; before the first and after the
 * last, input is cleared.
 */
#include "platform/recording/ReplayInput.h"

namespace tarnwick {

bool ReplayInput::Advance() {
    playing_ = next_ < recording_.frameCount();
    if (!playing_) return false;
    current_ = next_++;
    return true;
}

void ReplayInput::Sample(InputState& state) {
    if (playing_) {
        recording_.Apply(current_, state);
    } else {
        state.ClearInput();
    }
}

}  // namespace tarnwick
