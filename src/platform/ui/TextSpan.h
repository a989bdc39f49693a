#pragma once

#include <cstdint>

#include "platform/math/Color.h"

namespace tarnwick {

// A stretch of a text's shown characters in one colour: bytes [begin, end) of the text as
// written. A span inside a <color> tag carries the tag's colour; any other is drawn in the
// text's own colour.
struct TextSpan {
    uint32_t begin = 0;
    uint32_t end = 0;
    Color color = Color::white;
    bool ownColor = false;
};

}  // namespace tarnwick
