#pragma once

#include <cstdint>

namespace tarnwick {

// Which half of the car, and of the sticker, a component works on.
enum class Side : int32_t { Left = 0, Right = 1 };

}  // namespace tarnwick
