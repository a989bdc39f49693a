#pragma once

#include <optional>
#include <string_view>

namespace tarnwick {

// Receives the game's design events: an event id and an optional number.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual void DesignEvent(std::string_view eventId, std::optional<float> value) = 0;
};

}  // namespace tarnwick
