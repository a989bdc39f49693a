/*
 * Counts pattern requests without playing them; an empty pattern counts too.
 */
#include "platform/local/HeadlessVibrator.h"

namespace tarnwick {

void HeadlessVibrator::Vibrate(std::span<const int64_t>, int) {
    ++patternCount_;
}

}  // namespace tarnwick
