#pragma once

#include <string>
#include <vector>

#include "core/EventManager.h"

namespace tarnwick {

// Every event raised on the bus, in order, as "name" (plain channel) or "Channel:name".
struct BusRecorder {
    std::vector<std::string> events;

    void Attach(EventManager& bus) {
        bus.SetTrace([this](std::string_view channel, std::string_view name) {
            events.push_back(channel == "none" ? std::string(name)
                                               : std::string(channel) + ":" + std::string(name));
        });
    }
};

}  // namespace tarnwick
