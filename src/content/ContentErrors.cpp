/*
 * Compares each new complaint's whole text with those kept before appending it.
 */
#include "content/ContentErrors.h"

#include <algorithm>

namespace tarnwick {

void ContentErrors::Add(const std::string& line) {
    if (std::find(lines_.begin(), lines_.end(), line) == lines_.end()) lines_.push_back(line);
}

}  // namespace tarnwick
