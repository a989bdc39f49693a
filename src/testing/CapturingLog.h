#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Log.h"

namespace tarnwick {

// Log double: keeps every line for the test to inspect.
class CapturingLog : public Log {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    void Write(LogLevel level, std::string_view line) override;

    const std::vector<Line>& lines() const { return lines_; }
    // Whether any line holds the text (anywhere in the line).
    bool Contains(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

}  // namespace tarnwick
