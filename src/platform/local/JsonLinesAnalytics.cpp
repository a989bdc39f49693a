#include "platform/local/JsonLinesAnalytics.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/services/Log.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace {

// Whole numbers are written as integers (7, not 7.0); others with the fewest digits that read
// back as the same float (0.1, not 0.10000000149011612). JSON has no NaN or infinity: null.
nlohmann::ordered_json ValueJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    // The bound keeps the cast within int64_t, since converting a float beyond its range is
    // undefined.
    if (value == std::trunc(value) && std::fabs(value) < 1e15f) return static_cast<int64_t>(value);
    char digits[32];
    auto written = std::to_chars(digits, digits + sizeof digits, value);
    double shortest = value;
    std::from_chars(digits, written.ptr, shortest);
    return shortest;
}

}  // namespace

std::string JsonLinesAnalytics::FormatLine(std::string_view eventId, std::optional<float> value) {
    // Bytes that are not UTF-8 become U+FFFD instead of failing the whole event.
    auto dump = [](const nlohmann::ordered_json& json) {
        return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    };
    std::string line = "{\"event\": " + dump(std::string(eventId));
    if (value) line += ", \"value\": " + dump(ValueJson(*value));
    return line + "}";
}

void JsonLinesAnalytics::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    // No path: the events go nowhere, on purpose (a replay without --analytics).
    if (path_.empty()) {
        pending_.clear();
        return;
    }
    std::error_code ignored;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ignored);
    std::string reason;
    out_ = FileOpener::ForAppending(path_, reason);
    if (!out_) {
        GiveUp("cannot open ", reason);
        return;
    }
    std::vector<std::string> waiting = std::move(pending_);
    pending_.clear();
    for (const std::string& line : waiting)
        WriteLine(line);
}

void JsonLinesAnalytics::DesignEvent(std::string_view eventId, std::optional<float> value) {
    if (!initialized_) {
        pending_.push_back(FormatLine(eventId, value));
        return;
    }
    WriteLine(FormatLine(eventId, value));
}

void JsonLinesAnalytics::WriteLine(const std::string& line) {
    if (!out_) return;
    // One write per line, so a line reaches the file whole and at once.
    std::string reason;
    if (!out_.Write(line + '\n', reason)) GiveUp("cannot write to ", reason);
}

void JsonLinesAnalytics::GiveUp(std::string_view why, const std::string& reason) {
    log_->Warning("Analytics: " + std::string(why) + MessageText::Value(path_.string()) + " (" +
                  reason + "); design events are dropped");
    out_ = FileOpener::File();
    pending_.clear();
}

}  // namespace tarnwick
