/*
 * Appends events without merging repeats, and copies the ids out, so a list taken earlier outlives
 * a Clear.
 */
#include "testing/RecordingAnalytics.h"

namespace tarnwick {

void RecordingAnalytics::DesignEvent(std::string_view eventId, std::optional<float> value) {
    events_.push_back({std::string(eventId), value});
}

std::vector<std::string> RecordingAnalytics::ids() const {
    std::vector<std::string> result;
    result.reserve(events_.size());
    for (const Event& event : events_)
        result.push_back(event.id);
    return result;
}

}  // namespace tarnwick
