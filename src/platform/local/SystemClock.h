#pragma once

#include <cstdint>

#include "platform/services/Clock.h"

namespace tarnwick {

// The machine's wall clock and time zone.
class SystemClock : public Clock {
public:
    int64_t UtcNowTicks() const override;
    int64_t LocalOffsetTicks(int64_t utcTicks) const override;
};

}  // namespace tarnwick
