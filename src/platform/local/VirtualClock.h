#pragma once

#include <cstdint>

#include "platform/services/Clock.h"
#include "platform/services/PolledService.h"

namespace tarnwick {

// The wall clock of a headless run that must repeat exactly: it starts at a fixed local time
// and moves only with the unscaled frame time it is polled with, so the same flags give the same
// run, timer key for timer key. Local time is kept as given (no time zone offset).
class VirtualClock : public Clock, public PolledService {
public:
    explicit VirtualClock(int64_t startLocalTicks) : ticks_(startLocalTicks) {}

    int64_t UtcNowTicks() const override { return ticks_; }
    int64_t LocalOffsetTicks(int64_t) const override { return 0; }

    void Poll(float unscaledDeltaSeconds) override;

private:
    int64_t ticks_;
    // Fractions of a tick carried from frame to frame, so 1/60 s frames never drift.
    double remainder_ = 0.0;
};

}  // namespace tarnwick
