/*
 * An idle clock that adds up frame time, shows the hint once the sum passes the wait, and hides it
 * in a later frame that finds the sum reset.
 */
#include "gameplay/IndicatorHandle.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace tarnwick {

void IndicatorHandle::Update() {
    elapsedWaitTime += runtime().time().deltaTime();
    GameObject* indicator = indicatorObject.Get();
    if (elapsedWaitTime > waitTimeBeforeIndicating) {
        if (!indicating) {
            indicating = true;
            if (indicator != nullptr) indicator->SetActive(true);
        }
    } else if (indicator != nullptr && indicator->activeSelf()) {
        indicator->SetActive(false);
        indicating = false;
    }
}

}  // namespace tarnwick
