#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace tarnwick {

// Analytics double: keeps every design event in the order sent.
class RecordingAnalytics : public AnalyticsService {
public:
    struct Event {
        std::string id;
        std::optional<float> value;
        bool operator==(const Event&) const = default;
    };

    void Initialize() override { ++initializeCount_; }
    void DesignEvent(std::string_view eventId, std::optional<float> value) override;

    bool initialized() const { return initializeCount_ > 0; }
    int initializeCount() const { return initializeCount_; }
    const std::vector<Event>& events() const { return events_; }
    // The event ids alone, in order.
    std::vector<std::string> ids() const;
    void Clear() { events_.clear(); }

private:
    int initializeCount_ = 0;
    std::vector<Event> events_;
};

}  // namespace tarnwick
