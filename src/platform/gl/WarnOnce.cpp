/*
 * Keeps a set of pointers and a set of names for each kind of complaint. First only records the
 * subject; Say logs and counts its line without checking, so callers ask First before it.
 */
#include "platform/gl/WarnOnce.h"

#include "platform/services/Log.h"

namespace tarnwick {

bool WarnOnce::First(About about, const void* subject) {
    std::set<const void*>& told = subjects_[static_cast<std::size_t>(about)];
    if (told.contains(subject)) return false;
    told.insert(subject);
    return true;
}

bool WarnOnce::First(About about, std::string_view name) {
    std::set<std::string, std::less<>>& told = names_[static_cast<std::size_t>(about)];
    if (told.contains(name)) return false;
    told.emplace(name);
    return true;
}

void WarnOnce::Say(std::string_view line) {
    ++count_;
    log_.Warning(line);
}

}  // namespace tarnwick
