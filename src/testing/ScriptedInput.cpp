/*
 * Takes queued frames oldest first; the standing state is copied, not used up.
 */
#include "testing/ScriptedInput.h"

namespace tarnwick {

void ScriptedInput::Sample(InputState& state) {
    if (queued_.empty()) {
        state = standing;
        return;
    }
    state = queued_.front();
    queued_.pop_front();
}

}  // namespace tarnwick
