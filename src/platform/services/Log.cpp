/*
 * Gives each log level its lower-case word; a value outside the enum reads as "message".
 */
#include "platform/services/Log.h"

namespace tarnwick {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "error";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Message:
            return "message";
    }
    return "message";
}

}  // namespace tarnwick
