/*
 * Describes a paint colour as shop data: plain shading values, switches and textures, plus one
 * Fields list that hands them by name to a visitor. The visitor gets references to the members, so
 * it can write them as well as read them, and the range beside a field bounds its authored
 * content.
 */
#pragma once

#include <string>

#include "data/ShopItem.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Fields.h"

namespace tarnwick {

class Texture;

// A paint colour. Its shading fields feed the paint materials; content outside the authored
// ranges is refused when it is read, and nothing is clamped at run time. Textures may be none.
class ColorSO : public ShopItem {
public:
    ColorSO();

    bool isCarColor = false;
    Color SprayColor;

    float saturaion = 0.0f;
    float hue = 0.0f;
    bool useHueLerp = false;
    Vector2 hueLerpRange;
    float hueLerpSpeed = 0.0f;
    float value = 1.0f;
    bool invertPosition = false;

    bool useSolidColor = false;
    Color solidColor;
    bool useGradient = false;

    bool useSprayMask = false;
    // A plain pointer that this class never frees; the texture must outlive its use here.
    const Texture* sprayMask = nullptr;
    Vector2 maskTiling;
    float maskSaturation = 0.0f;
    float maskHue = 0.0f;
    Vector2 sprayMaskSpeed;
    bool useMaskHueLerp = false;

    // Nothing ties the switch to the texture, so a reader must allow for usePremiumTexture being
    // true while premiumTexture is null.
    bool usePremiumTexture = false;
    const Texture* premiumTexture = nullptr;
    Vector2 premiumTextureTiling;
    Vector2 premiumTextureOffsetSpeed;
    float premiumTextureNoiseStrength = 0.0f;
    float premiumTextureNoiseScale = 0.0f;
    Vector2 premiumTextureNoiseSpeed;

    template <class V>
    void Fields(V& v) {
        v("price", price, Range{0, 1e9});
        // Owned from the first start; purchases and the settings store add the rest.
        v("bought", bought);
        v("SprayColor", SprayColor);
        // The name in quotes is the key a visitor sees, so its spelling has to match the content,
        // whatever the member is called.
        v("saturaion", saturaion, Range{0, 1});
        v("hue", hue, Range{0, 360});
        v("useHueLerp", useHueLerp);
        v("hueLerpRange", hueLerpRange);
        v("hueLerpSpeed", hueLerpSpeed);
        // Unlike saturation this may go below zero; the default of 1 sits at the upper bound.
        v("value", value, Range{-1, 1});
        v("invertPosition", invertPosition);
        v("useSolidColor", useSolidColor);
        v("solidColor", solidColor);
        v("useGradient", useGradient);
        v("useSprayMask", useSprayMask);
        v("sprayMask", sprayMask);
        v("maskTiling", maskTiling);
        v("maskSaturation", maskSaturation, Range{0, 1});
        v("maskHue", maskHue, Range{0, 360});
        v("sprayMaskSpeed", sprayMaskSpeed);
        v("useMaskHueLerp", useMaskHueLerp);
        v("usePremiumTexture", usePremiumTexture);
        v("premiumTexture", premiumTexture);
        v("premiumTextureTiling", premiumTextureTiling);
        v("premiumTextureOffsetSpeed", premiumTextureOffsetSpeed);
        v("premiumTextureNoiseStrength", premiumTextureNoiseStrength, Range{0, 1});
        v("premiumTextureNoiseScale", premiumTextureNoiseScale);
        v("premiumTextureNoiseSpeed", premiumTextureNoiseSpeed);
    }
};

}  // namespace tarnwick
