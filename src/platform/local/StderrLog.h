#pragma once

#include <iostream>
#include <ostream>
#include <string_view>

#include "platform/services/Log.h"

namespace tarnwick {

// The log of desktop and headless runs: one "level: text" line per entry, flushed at once.
class StderrLog : public Log {
public:
    explicit StderrLog(std::ostream& out = std::cerr) : out_(&out) {}

    void Write(LogLevel level, std::string_view line) override;

private:
    std::ostream* out_;
};

}  // namespace tarnwick
