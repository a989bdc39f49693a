#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

// The idle hint: shows its object once the player has done nothing for a while. Whoever sees
// the player act sets elapsedWaitTime back to 0.
class IndicatorHandle : public Component {
public:
    float waitTimeBeforeIndicating = 1.0f;
    Ref<GameObject> indicatorObject;

    bool indicating = false;
    float elapsedWaitTime = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("waitTimeBeforeIndicating", waitTimeBeforeIndicating, Range{0, 3600});
        v("indicatorObject", indicatorObject);
    }

protected:
    void Update() override;
};

}  // namespace tarnwick
