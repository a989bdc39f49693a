#pragma once

#include <epoxy/gl.h>

#include <array>
#include <string>

#include "platform/gl/GlShaderLibrary.h"
#include "platform/render/ShaderProperty.h"

namespace tarnwick {

class GlProgram;
class GlTextureCache;
class Material;

// Hands a material's properties to the program of its kind: colours, maps (a map the material
// does not give is neutral: white, or black for a glow or a pattern), and for the paint the
// three colour slots with how far along the sweep each has been sprayed.
//
// The sweep runs along the surface's texture x (MaterialVocabulary names its ends). A slot covers
// the surface up to where its spray position has carried it; a slot never sprayed covers nothing.
class GlMaterialBinder {
public:
    static constexpr int kSlots = 3;

    explicit GlMaterialBinder(GlTextureCache& textures);
    GlMaterialBinder(const GlMaterialBinder&) = delete;
    GlMaterialBinder& operator=(const GlMaterialBinder&) = delete;
    ~GlMaterialBinder();

    // The program must be in use. Nothing to hand over for the stand-in.
    void Bind(ShaderKind kind, const Material& material, GlProgram& program);
    // Drawn over what is behind it: a blended queue, a sticker, or a colour not fully opaque
    // (a gun fading in).
    static bool Blended(ShaderKind kind, const Material* material);

private:
    // The paint's per-slot properties, named with the slot's digit ("_Hue3").
    enum Slotted {
        kSaturation,
        kHue,
        kUseHueLerp,
        kHueLerpRng,
        kHueLerpSpd,
        kValue,
        kInvertPosition,
        kUseSolidColor,
        kSolidColor,
        kUseMask,
        kMaskMap,
        kMaskTiling,
        kMaskSaturation,
        kMaskHue,
        kMaskSpd,
        kUseMaskHueLerp,
        kUsePremiumTex,
        kPremiumTexMap,
        kPremiumTexTiling,
        kPremiumTexSpd,
        kPremiumTexNoiseStr,
        kPremiumTexNoiseScale,
        kPremiumTexNoiseSpd,
        kUseGradient,
        kSprayPosition,
        kSlottedCount
    };

    ShaderProperty Name(Slotted property, int index) const;
    // The share of the sweep a slot (index 0 to 2 for slots 1 to 3) covers.
    float Coverage(ShaderKind kind, const Material& material, int index) const;
    void BindLit(const Material& material, GlProgram& program);
    void BindUnlit(const Material& material, GlProgram& program);
    void BindPaint(ShaderKind kind, const Material& material, GlProgram& program);
    void BindSlots(ShaderKind kind, const Material& material, GlProgram& program);
    void BindSlotMaps(const Material& material, int index, bool mask, bool premium);
    void BindSilhouette(const Material& material, GlProgram& program);
    void BindMap(int unit, GLuint texture, GLuint sampler);

    GlTextureCache& textures_;
    GLuint repeat_ = 0;
    GLuint clamp_ = 0;
    std::array<std::array<std::string, kSlots>, kSlottedCount> names_;
};

}  // namespace tarnwick
