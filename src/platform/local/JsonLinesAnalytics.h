#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileOpener.h"
#include "platform/services/AnalyticsService.h"

namespace tarnwick {

class Log;

// The analytics sink of desktop and headless runs: each design event becomes one JSON object
// on its own line, {"event":"...","value":7}, with "value" left out when none was sent.
// Events sent before Initialize wait and are written when the file opens; with an empty path
// they go nowhere. The file is opened
// through FileOpener: a FIFO, a device or a symbolic link at the path is refused, with one
// warning, and the events are dropped.
class JsonLinesAnalytics : public AnalyticsService {
public:
    JsonLinesAnalytics(std::filesystem::path path, Log& log) : path_(std::move(path)), log_(&log) {}

    void Initialize() override;
    void DesignEvent(std::string_view eventId, std::optional<float> value) override;

    // The line an event is written as, without the line break.
    static std::string FormatLine(std::string_view eventId, std::optional<float> value);

    bool initialized() const { return initialized_; }
    // Whether events still reach the file (false once opening or writing failed).
    bool writing() const { return static_cast<bool>(out_); }

private:
    void WriteLine(const std::string& line);
    void GiveUp(std::string_view why, const std::string& reason);

    std::filesystem::path path_;
    Log* log_;
    bool initialized_ = false;
    FileOpener::File out_;
    std::vector<std::string> pending_;
};

}  // namespace tarnwick
