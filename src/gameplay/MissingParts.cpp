/*
 * Joins the absent parts' names, with a comma only between two names.
 */
#include "gameplay/MissingParts.h"

namespace tarnwick {

void MissingParts::Note(bool present, std::string_view name) {
    if (present) return;
    if (!names_.empty()) names_ += ", ";
    names_ += name;
}

}  // namespace tarnwick
