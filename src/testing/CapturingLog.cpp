/*
 * Appends each line with its level to one vector, which both queries scan from the start, so they
 * see just what was written since the last Clear. The text match is case-sensitive.
 */
#include "testing/CapturingLog.h"

#include <algorithm>

namespace tarnwick {

void CapturingLog::Write(LogLevel level, std::string_view line) {
    lines_.push_back({level, std::string(line)});
}

bool CapturingLog::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& line) { return line.text.find(text) != std::string::npos; });
}

int CapturingLog::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const Line& line) { return line.level == level; }));
}

}  // namespace tarnwick
