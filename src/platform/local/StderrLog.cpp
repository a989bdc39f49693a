#include "platform/local/StderrLog.h"

#include <string>

namespace tarnwick {

void StderrLog::Write(LogLevel level, std::string_view line) {
    // A line break inside the text would forge a second entry: keep each entry on one line.
    std::string text(line);
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    *out_ << LogLevelName(level) << ": " << text << '\n';
    out_->flush();
}

}  // namespace tarnwick
