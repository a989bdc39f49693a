#pragma once

#include <stdexcept>
#include <string>

#include "platform/services/MessageText.h"

namespace tarnwick {

// A content file that is missing, malformed or holds a bad value. The message is one line
// naming the file and the field; whatever it quotes from the file is escaped, so no name can
// break the line or reach the terminal as a control sequence.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message)
        : std::runtime_error(MessageText::Line(message)) {}
};

}  // namespace tarnwick
