/*
 * Works out the colour an image is drawn in and which screen points touch it, narrowing the
 * rectangle test by fill and sprite alpha.
 */
#include "platform/ui/Image.h"

#include "platform/render/Material.h"
#include "platform/render/MaterialVocabulary.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace tarnwick {

namespace {

constexpr std::string_view kInterfaceShader = "UI";
constexpr ShaderProperty kTintColor = MaterialVocabulary::kColor;

}  // namespace

bool Image::TintedByMaterial() const {
    return material != nullptr && material->shader() == kInterfaceShader;
}

Color Image::DrawnColor() const {
    Color drawn = color * tint();
    if (TintedByMaterial()) drawn = drawn * material->GetColor(kTintColor, Color::white);
    return drawn;
}

bool Image::HitsAt(Vector2 screenPoint) const {
    if (!Graphic::HitsAt(screenPoint)) return false;
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    // The rectangle cannot be null here, since the base test fails without one.
    Vector2 fraction = rectTransform()->NormalizedPoint(screenPoint);
    // Fill is tested before alpha, so an opaque pixel in the unfilled part takes no hit.
    if (!fill().Covers(fraction)) return false;
    return sprite == nullptr || sprite->AlphaAt(fraction) >= alphaHitTestMinimumThreshold;
}

}  // namespace tarnwick
