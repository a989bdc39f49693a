#pragma once

#include <string>

#include "data/ShopItem.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace tarnwick {

// A paint colour. Its shading fields feed the paint materials; the authored ranges are not
// clamped at run time. Textures are held as asset paths (empty = none).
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
    std::string sprayMask;
    Vector2 maskTiling;
    float maskSaturation = 0.0f;
    float maskHue = 0.0f;
    Vector2 sprayMaskSpeed;
    bool useMaskHueLerp = false;

    bool usePremiumTexture = false;
    std::string premiumTexture;
    Vector2 premiumTextureTiling;
    Vector2 premiumTextureOffsetSpeed;
    float premiumTextureNoiseStrength = 0.0f;
    float premiumTextureNoiseScale = 0.0f;
    Vector2 premiumTextureNoiseSpeed;
};

}  // namespace tarnwick
