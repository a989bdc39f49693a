#pragma once

#include <stdexcept>
#include <string>

namespace tarnwick {

// A content file that is missing, malformed or holds a bad value. The message is one line
// naming the file and the field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tarnwick
