#pragma once

#include <cstdint>
#include <span>

namespace tarnwick {

// The device vibrator.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void Vibrate(int64_t milliseconds) = 0;
    // Alternating off and on durations in milliseconds; repeat is the index to repeat from, -1 for
    // none.
    virtual void Vibrate(std::span<const int64_t> pattern, int repeat) = 0;
    virtual void Cancel() = 0;
    virtual bool HasVibrator() const = 0;
};

}  // namespace tarnwick
