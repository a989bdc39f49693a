#pragma once

#include "platform/scene/Component.h"

namespace tarnwick {

// Makes the interface image on its object ignore taps on its transparent parts: pixels with an
// alpha below 0.6 let the tap through to what lies beneath.
class AlphaClickThreshold : public Component {
public:
    static constexpr float kMinimumHitAlpha = 0.6f;

protected:
    void Start() override;
};

}  // namespace tarnwick
