#pragma once

#include <cstdint>

namespace tarnwick {

// Ticks are 100 ns since 0001-01-01 00:00:00 UTC.
inline constexpr int64_t kTicksPerSecond = 10'000'000;
// 1970-01-01 00:00:00 UTC in ticks.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// The wall clock with the local time zone.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t UtcNowTicks() const = 0;
    // Offset of local time from UTC at the given moment (local = utc + offset).
    virtual int64_t LocalOffsetTicks(int64_t utcTicks) const = 0;

    int64_t LocalNowTicks() const {
        int64_t utc = UtcNowTicks();
        return utc + LocalOffsetTicks(utc);
    }
};

}  // namespace tarnwick
