/*
 * Lets one line through per object; later lines, even different ones, are dropped.
 */
#include "platform/services/OnceWarning.h"

#include "platform/services/Log.h"

namespace tarnwick {

void OnceWarning::Say(Log& log, std::string_view line) {
    if (said_) return;
    said_ = true;
    log.Warning(line);
}

}  // namespace tarnwick
