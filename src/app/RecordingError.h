#pragma once

#include <stdexcept>
#include <string>

#include "platform/services/MessageText.h"

namespace tarnwick {

// A recording that cannot be read or written: the one line that says why, naming the file.
class RecordingError : public std::runtime_error {
public:
    explicit RecordingError(const std::string& message)
        : std::runtime_error(MessageText::Line(message)) {}
};

}  // namespace tarnwick
