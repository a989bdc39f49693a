/*
 * Turns frame time into whole ticks and carries the leftover fraction into the next Poll.
 */
#include "platform/local/VirtualClock.h"

#include <cmath>

namespace tarnwick {

void VirtualClock::Poll(float unscaledDeltaSeconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(unscaledDeltaSeconds > 0.0f)) return;
    double ticks = static_cast<double>(unscaledDeltaSeconds) * kTicksPerSecond + remainder_;
    double whole = std::floor(ticks);
    ticks_ += static_cast<int64_t>(whole);
    remainder_ = ticks - whole;
}

}  // namespace tarnwick
