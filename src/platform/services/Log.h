#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

enum class LogLevel { Error, Warning, Message };

// The engine log: single plain lines at one of three levels.
class Log {
public:
    virtual ~Log() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;

    void Error(std::string_view line) { Write(LogLevel::Error, line); }
    void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    void Message(std::string_view line) { Write(LogLevel::Message, line); }
};

std::string_view LogLevelName(LogLevel level);

}  // namespace tarnwick
