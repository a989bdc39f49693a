#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/services/Vibrator.h"

namespace tarnwick {

// Vibrator double: keeps every request in the order made.
class RecordingVibrator : public Vibrator {
public:
    enum class Kind { OneShot, Pattern, Cancel };
    struct Request {
        Kind kind;
        int64_t milliseconds = 0;      // one-shot length
        std::vector<int64_t> pattern;  // alternating off and on durations
        int repeat = -1;
    };

    // What HasVibrator answers.
    bool hasVibrator = true;

    void Vibrate(int64_t milliseconds) override;
    void Vibrate(std::span<const int64_t> pattern, int repeat) override;
    void Cancel() override;
    bool HasVibrator() const override { return hasVibrator; }

    const std::vector<Request>& requests() const { return requests_; }
    // The lengths of the one-shot vibrations, in order.
    std::vector<int64_t> durations() const;
    int Count(Kind kind) const;
    void Clear() { requests_.clear(); }

private:
    std::vector<Request> requests_;
};

}  // namespace tarnwick
