#pragma once

#include <cstdint>

#include "platform/services/Clock.h"

namespace tarnwick {

// The machine's wall clock and time zone.
class SystemClock : public Clock {
public:
    // 1970-01-01 00:00:00 UTC in ticks.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    int64_t UtcNowTicks() const override;
    int64_t LocalOffsetTicks(int64_t utcTicks) const override;
};

}  // namespace tarnwick
