/*
 * Compares whole lines before keeping one, so messages that differ by a single character both
 * stay.
 */
#include "content/ContentErrors.h"

#include <algorithm>

namespace tarnwick {

void ContentErrors::Add(const std::string& line) {
    if (std::find(lines_.begin(), lines_.end(), line) == lines_.end()) lines_.push_back(line);
}

void ContentErrors::Warn(const std::string& line) {
    if (std::find(warnings_.begin(), warnings_.end(), line) == warnings_.end()) {
        warnings_.push_back(line);
    }
    // Outside the check above, so a line first warned before CollectAll still reaches lines_ when
    // warned again after it.
    if (collecting_) Add(line);
}

}  // namespace tarnwick
