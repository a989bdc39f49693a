#pragma once

#include <cstdlib>

namespace tarnwick {

// Mesa's software rasteriser starts a worker thread per core. When they are still winding down
// as LeakSanitizer stops the world at exit, its tracer can crash and fail a test that passed;
// drawn on one thread, the program ends cleanly. Call before the first window or context.
inline void DrawOnOneThread() {
    setenv("LP_NUM_THREADS", "0", 0);
}

}  // namespace tarnwick
