/*
 * Sets the clipping flag on its object's rectangle while enabled, remembering that rectangle so
 * disabling clears the same one.
 */
#include "platform/ui/RectMask.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace tarnwick {

void RectMask::OnEnable() {
    masked_ = gameObject().GetComponent<RectTransform>();
    if (RectTransform* rect = masked_.Get()) rect->SetMasking(true);
}

void RectMask::OnDisable() {
    if (RectTransform* rect = masked_.Get()) rect->SetMasking(false);
    masked_ = nullptr;
}

}  // namespace tarnwick
