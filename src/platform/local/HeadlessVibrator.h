#pragma once

#include <cstdint>
#include <span>

#include "platform/services/Vibrator.h"

namespace tarnwick {

// The vibrator of headless runs, which have no device: it only counts what was asked.
class HeadlessVibrator : public Vibrator {
public:
    void Vibrate(int64_t) override { ++vibrationCount_; }
    void Vibrate(std::span<const int64_t> pattern, int repeat) override;
    void Cancel() override { ++cancelCount_; }
    bool HasVibrator() const override { return false; }

    int vibrationCount() const { return vibrationCount_; }
    int patternCount() const { return patternCount_; }
    int cancelCount() const { return cancelCount_; }

private:
    int vibrationCount_ = 0;
    int patternCount_ = 0;
    int cancelCount_ = 0;
};

}  // namespace tarnwick
