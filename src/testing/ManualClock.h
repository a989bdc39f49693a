#pragma once

#include <chrono>
#include <cstdint>

#include "platform/services/Clock.h"

namespace tarnwick {

// Clock double: time stands still until the test sets or advances it.
class ManualClock : public Clock {
public:
    // 2026-01-01 00:00:00 UTC, so tests start from the same moment everywhere.
    static constexpr int64_t kDefaultUtcTicks =
        kUnixEpochTicks +
        std::chrono::sys_days{std::chrono::year{2026} / 1 / 1}.time_since_epoch().count() * 86'400 *
            kTicksPerSecond;

    explicit ManualClock(int64_t utcTicks = kDefaultUtcTicks, int64_t offsetTicks = 0)
        : utcTicks_(utcTicks), offsetTicks_(offsetTicks) {}

    int64_t UtcNowTicks() const override { return utcTicks_; }
    int64_t LocalOffsetTicks(int64_t) const override { return offsetTicks_; }

    void SetUtcTicks(int64_t utcTicks) { utcTicks_ = utcTicks; }
    void SetLocalOffsetTicks(int64_t offsetTicks) { offsetTicks_ = offsetTicks; }
    void Advance(int64_t ticks) { utcTicks_ += ticks; }
    void AdvanceSeconds(double seconds) {
        utcTicks_ += static_cast<int64_t>(seconds * static_cast<double>(kTicksPerSecond));
    }

private:
    int64_t utcTicks_;
    int64_t offsetTicks_;
};

}  // namespace tarnwick
