#pragma once

#include "platform/input/InputSource.h"

namespace tarnwick {

// The input of a headless run that nobody plays: no touches, no keys.
class NoInput : public InputSource {
public:
    void Sample(InputState& state) override { state.ClearInput(); }
};

}  // namespace tarnwick
