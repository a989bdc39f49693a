#pragma once

#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImageFill.h"

namespace tarnwick {

class Material;
class Sprite;

// A picture on the interface: a sprite (or a material) stretched over the rectangle, tinted by
// colour, shown up to fillAmount by fillMethod from fillOrigin (see ImageFill: the front end
// draws fill().Covers). With alphaHitTestMinimumThreshold above 0, a point takes a hit only
// where the image shows something opaque enough: inside the filled part, on a sprite pixel
// with at least that alpha (an image without a sprite is opaque), so taps on transparent or
// unfilled parts fall through to what lies beneath. Without a threshold the whole rectangle
// takes hits, as a panel's transparent parts do.
class Image : public Graphic {
public:
    const Sprite* sprite = nullptr;
    Material* material = nullptr;
    Color color = Color::white;
    float fillAmount = 1.0f;
    ImageFill::Method fillMethod = ImageFill::Method::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float alphaHitTestMinimumThreshold = 0.0f;
    // Drawn as a plain rectangle of its colour on purpose (a panel, a band, a bar). An image
    // with no sprite and no material that is not marked so is a picture that went missing.
    bool flat = false;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("sprite", sprite);
        v("material", material);
        v("color", color);
        v("fillAmount", fillAmount, Range{0.0, 1.0});
        v("fillMethod", fillMethod, Range{0.0, 2.0});
        v("fillOrigin", fillOrigin, Range{0.0, 3.0});
        v("fillClockwise", fillClockwise);
        v("alphaHitTestMinimumThreshold", alphaHitTestMinimumThreshold, Range{0.0, 1.0});
        v("flat", flat);
    }

    bool HitsAt(Vector2 screenPoint) const override;

    ImageFill fill() const { return {fillMethod, fillOrigin, fillClockwise, fillAmount}; }
    // Whether its material only tints its picture by "_Color" (a material of the interface's
    // own shader, "UI") rather than drawing it.
    bool TintedByMaterial() const;
    // The colour its picture is drawn in: its colour, its button's state and, for a material
    // that tints, the material's "_Color".
    Color DrawnColor() const;
};

}  // namespace tarnwick
