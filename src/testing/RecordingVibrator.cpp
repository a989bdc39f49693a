/*
 * Turns each call into one entry of a single list, so the order between one-shots, patterns and
 * cancels is kept. Fields that a kind does not use hold 0, an empty pattern or -1.
 */
#include "testing/RecordingVibrator.h"

#include <algorithm>

namespace tarnwick {

void RecordingVibrator::Vibrate(int64_t milliseconds) {
    requests_.push_back({Kind::OneShot, milliseconds, {}, -1});
}

void RecordingVibrator::Vibrate(std::span<const int64_t> pattern, int repeat) {
    // The span does not own its numbers, so they are copied.
    requests_.push_back({Kind::Pattern, 0, {pattern.begin(), pattern.end()}, repeat});
}

void RecordingVibrator::Cancel() {
    requests_.push_back({Kind::Cancel, 0, {}, -1});
}

// Patterns and cancels are skipped, so positions here can differ from those in requests().
std::vector<int64_t> RecordingVibrator::durations() const {
    std::vector<int64_t> result;
    for (const Request& request : requests_) {
        if (request.kind == Kind::OneShot) result.push_back(request.milliseconds);
    }
    return result;
}

int RecordingVibrator::Count(Kind kind) const {
    return static_cast<int>(
        std::count_if(requests_.begin(), requests_.end(),
                      [&](const Request& request) { return request.kind == kind; }));
}

}  // namespace tarnwick
