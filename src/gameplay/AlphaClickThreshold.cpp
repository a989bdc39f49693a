/*
 * Sets the hit-test alpha threshold on the object's Image once, at start; without an Image it logs
 * a warning that names the object and leaves everything else alone.
 */
#include "gameplay/AlphaClickThreshold.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"

namespace tarnwick {

void AlphaClickThreshold::Start() {
    Image* image = gameObject().GetComponent<Image>();
    if (image == nullptr) {
        runtime().platform().log.Warning("AlphaClickThreshold on \"" + gameObject().name() +
                                         "\" has no Image on its object; it does nothing");
        return;
    }
    image->alphaHitTestMinimumThreshold = kMinimumHitAlpha;
}

}  // namespace tarnwick
