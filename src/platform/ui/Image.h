#pragma once

#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"

namespace tarnwick {

class Material;
class Sprite;

// A picture on the interface: a sprite (or a material) stretched over the rectangle, tinted by
// colour, shown up to fillAmount. With alphaHitTestMinimumThreshold above 0, a point takes a
// hit only where the sprite's pixel under it has at least that alpha, so taps on transparent
// parts fall through to what lies beneath.
class Image : public Graphic {
public:
    Sprite* sprite = nullptr;
    Material* material = nullptr;
    Color color = Color::white;
    float fillAmount = 1.0f;
    float alphaHitTestMinimumThreshold = 0.0f;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("sprite", sprite);
        v("material", material);
        v("color", color);
        v("fillAmount", fillAmount, Range{0.0, 1.0});
        v("alphaHitTestMinimumThreshold", alphaHitTestMinimumThreshold, Range{0.0, 1.0});
    }

    bool HitsAt(Vector2 screenPoint) const override;
};

}  // namespace tarnwick
