#pragma once

#include "platform/scene/Fields.h"

namespace tarnwick {

// Space kept free inside a layout group's edges, in reference units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

}  // namespace tarnwick
