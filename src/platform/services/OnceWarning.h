#pragma once

#include <string_view>

namespace tarnwick {

class Log;

// One complaint about one piece of bad input: written to the log the first time it is said,
// never again, so a fault met every frame fills one line, not one per frame.
class OnceWarning {
public:
    void Say(Log& log, std::string_view line);
    bool said() const { return said_; }

private:
    bool said_ = false;
};

}  // namespace tarnwick
