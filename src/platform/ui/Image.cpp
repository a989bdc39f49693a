/*
 * Narrows the rectangle test to what the image shows, cheapest checks first; the base test also
 * guarantees that the rectangle used afterwards is not null.
 */
#include "platform/ui/Image.h"

#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace tarnwick {

bool Image::HitsAt(Vector2 screenPoint) const {
    if (!Graphic::HitsAt(screenPoint)) return false;
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    Vector2 fraction = rectTransform()->NormalizedPoint(screenPoint);
    if (!fill().Covers(fraction)) return false;
    return sprite == nullptr || sprite->AlphaAt(fraction) >= alphaHitTestMinimumThreshold;
}

}  // namespace tarnwick
