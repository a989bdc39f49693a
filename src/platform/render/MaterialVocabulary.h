#pragma once

#include <string_view>

#include "platform/render/ShaderProperty.h"

namespace tarnwick {

// What the game writes into materials and the renderer's shaders read, named once for both:
// the properties, and the sweep of the spray coordinate over the paint and the sticker fill.
struct MaterialVocabulary {
    // Colours and maps of every shader.
    static constexpr ShaderProperty kBaseColor = "_BaseColor";
    static constexpr ShaderProperty kColor = "_Color";
    static constexpr ShaderProperty kBaseMap = "_BaseMap";
    static constexpr ShaderProperty kMainTex = "_MainTex";
    static constexpr ShaderProperty kEmissionColor = "_EmissionColor";
    // A sticker's film and fill: the glow, whether it shows, the fade and the move upwards.
    static constexpr ShaderProperty kEmissionTexture = "_EmissionTexture";
    static constexpr ShaderProperty kEmissionAct = "_EmissionAct";
    static constexpr ShaderProperty kAlphaTrans = "_AlphaTrans";
    static constexpr ShaderProperty kOffsetY = "_OffsetY";

    // The paint's properties of one colour slot: the base name followed by the slot's number
    // ("_Hue3"), in the shader's order.
    static constexpr std::string_view kSaturation = "_Saturation";
    static constexpr std::string_view kHue = "_Hue";
    static constexpr std::string_view kUseHueLerp = "_UseHueLerp";
    static constexpr std::string_view kHueLerpRng = "_HueLerpRng";
    static constexpr std::string_view kHueLerpSpd = "_HueLerpSpd";
    static constexpr std::string_view kValue = "_Value";
    static constexpr std::string_view kInvertPosition = "_InvertPosition";
    static constexpr std::string_view kUseSolidColor = "_UseSolidColor";
    static constexpr std::string_view kSolidColor = "_SolidColor";
    static constexpr std::string_view kUseMask = "_UseMask";
    static constexpr std::string_view kMaskMap = "_MaskMap";
    static constexpr std::string_view kMaskTiling = "_MaskTiling";
    static constexpr std::string_view kMaskSaturation = "_MaskSaturation";
    static constexpr std::string_view kMaskHue = "_MaskHue";
    static constexpr std::string_view kMaskSpd = "_MaskSpd";
    static constexpr std::string_view kUseMaskHueLerp = "_UseMaskHueLerp";
    static constexpr std::string_view kUsePremiumTex = "_UsePremiumTex";
    static constexpr std::string_view kPremiumTexMap = "_PremiumTexMap";
    static constexpr std::string_view kPremiumTexTiling = "_PremiumTexTiling";
    static constexpr std::string_view kPremiumTexSpd = "_PremiumTexSpd";
    static constexpr std::string_view kPremiumTexNoiseStr = "_PremiumTexNoiseStr";
    static constexpr std::string_view kPremiumTexNoiseScale = "_PremiumTexNoiseScale";
    static constexpr std::string_view kPremiumTexNoiseSpd = "_PremiumTexNoiseSpd";
    static constexpr std::string_view kUseGradient = "_UseGradient";
    static constexpr std::string_view kSprayPosition = "_SprayPosition";

    // The spray coordinate of a slot goes from the gun's start to its end along the surface's
    // texture x (0 to 1): from -8 to -16 on a car body, from -9 to -14.5 on a sticker fill.
    static constexpr float kBodySweepStart = -8.0f;
    static constexpr float kBodySweepEnd = -16.0f;
    static constexpr float kStickerSweepStart = -9.0f;
    static constexpr float kStickerSweepEnd = -14.5f;
};

}  // namespace tarnwick
