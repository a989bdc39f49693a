#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/ContentError.h"

namespace tarnwick {

// Where complaints about content go. The game stops at the first one, so it never starts on
// half-read content. The content check collects them all instead: each part that fails to read
// is left at what it held before (a field keeps its default, a list leaves the entry out, an
// object or a file is skipped) and reading carries on with the next, so one run names every
// fault.
class ContentErrors {
public:
    void CollectAll() { collecting_ = true; }
    bool collecting() const { return collecting_; }

    // Runs the step. A ContentError it throws goes on up, unless complaints are collected:
    // then it is kept, and the answer is false.
    template <class Step>
    bool Try(Step&& step) {
        if (!collecting_) {
            std::forward<Step>(step)();
            return true;
        }
        try {
            std::forward<Step>(step)();
            return true;
        } catch (const ContentError& error) {
            Add(error.what());
            return false;
        }
    }

    // Kept once: a part read twice says the same thing once.
    void Add(const std::string& line);
    // In the order they were found.
    const std::vector<std::string>& lines() const { return lines_; }

    // A fault the game plays on through with a stand-in (a sound that cannot be read plays as
    // silence): kept for the game to log, and, when complaints are collected, a fault like any
    // other.
    void Warn(const std::string& line);
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    bool collecting_ = false;
    std::vector<std::string> lines_;
    std::vector<std::string> warnings_;
};

}  // namespace tarnwick
