/*
 * Turns a material's properties into the uniforms and texture bindings that the program of its
 * kind reads. Bind picks the routine for the kind; the paint kinds go on to gather three colour
 * slots into arrays and upload each array whole. Uniforms and bound maps outlast a draw, so each
 * routine writes its own full set, with a fallback for what the material lacks, and nothing
 * carries over from the material before. Making, using and destroying a binder all need the GL
 * context to be current.
 */
#include "platform/gl/GlMaterialBinder.h"

#include <algorithm>

#include "platform/gl/GlProgram.h"
#include "platform/gl/GlTextureCache.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialVocabulary.h"

namespace tarnwick {

namespace {

// Indexed by the header's Slotted enum, so both must keep the same order and length. Entries
// swapped in one alone would send one property's values to another's uniform; one missing here
// would make the constructor read past the end of the table.
constexpr std::string_view kSlottedNames[] = {
    MaterialVocabulary::kSaturation,
    MaterialVocabulary::kHue,
    MaterialVocabulary::kUseHueLerp,
    MaterialVocabulary::kHueLerpRng,
    MaterialVocabulary::kHueLerpSpd,
    MaterialVocabulary::kValue,
    MaterialVocabulary::kInvertPosition,
    MaterialVocabulary::kUseSolidColor,
    MaterialVocabulary::kSolidColor,
    MaterialVocabulary::kUseMask,
    MaterialVocabulary::kMaskMap,
    MaterialVocabulary::kMaskTiling,
    MaterialVocabulary::kMaskSaturation,
    MaterialVocabulary::kMaskHue,
    MaterialVocabulary::kMaskSpd,
    MaterialVocabulary::kUseMaskHueLerp,
    MaterialVocabulary::kUsePremiumTex,
    MaterialVocabulary::kPremiumTexMap,
    MaterialVocabulary::kPremiumTexTiling,
    MaterialVocabulary::kPremiumTexSpd,
    MaterialVocabulary::kPremiumTexNoiseStr,
    MaterialVocabulary::kPremiumTexNoiseScale,
    MaterialVocabulary::kPremiumTexNoiseSpd,
    MaterialVocabulary::kUseGradient,
    MaterialVocabulary::kSprayPosition,
};

// An unsprayed car body: a light primer grey.
constexpr Color kPrimer{0.8f, 0.8f, 0.82f, 1.0f};

// Flags are written as ints; content may give them as floats.
bool Flag(const Material& material, ShaderProperty property) {
    // An absent property counts as off. Either form being nonzero is enough, so a float of 0.5 is
    // on.
    return material.GetInt(property, 0) != 0 || material.GetFloat(property, 0.0f) != 0.0f;
}

// kBaseColor wins whenever the material has it, even if kColor is set as well; the fallback is for
// a material with neither.
Color BaseColorOf(const Material& material, Color fallback) {
    if (material.HasProperty(MaterialVocabulary::kBaseColor))
        return material.GetColor(MaterialVocabulary::kBaseColor, fallback);
    return material.GetColor(MaterialVocabulary::kColor, fallback);
}

const Texture* BaseMapOf(const Material& material) {
    const Texture* map = material.GetTexture(MaterialVocabulary::kBaseMap);
    return map != nullptr ? map : material.GetTexture(MaterialVocabulary::kMainTex);
}

}  // namespace

GlMaterialBinder::GlMaterialBinder(GlTextureCache& textures) : textures_(textures) {
    for (std::size_t p = 0; p < kSlottedCount; ++p) {
        // Slots count from 0 in code and from 1 in property names: index 2 gives the digit 3.
        // Making the strings here spares every draw from building them.
        for (int i = 0; i < kSlots; ++i)
            names_[p][static_cast<std::size_t>(i)] =
                std::string(kSlottedNames[p]) + std::to_string(i + 1);
    }
    glGenSamplers(1, &repeat_);
    glGenSamplers(1, &clamp_);
    // A sampler bound to a unit overrides the wrap and filter settings of the texture there, so
    // one texture can tile for one material and stop at its edge for another. The minifying filter
    // reads mipmaps, so a texture used with these needs its full chain; GL treats it as incomplete
    // otherwise.
    for (GLuint sampler : {repeat_, clamp_}) {
        const GLint wrap = sampler == repeat_ ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
}

GlMaterialBinder::~GlMaterialBinder() {
    glDeleteSamplers(1, &repeat_);
    glDeleteSamplers(1, &clamp_);
}

ShaderProperty GlMaterialBinder::Name(Slotted property, int index) const {
    return ShaderProperty(names_[property][static_cast<std::size_t>(index)]);
}

// A base colour with alpha 0.5 blends even in an opaque queue, while a material that gives no
// colour falls back to white, alpha 1, and does not. The primer that BindPaint falls back to has
// alpha 1 too, so the two agree.
bool GlMaterialBinder::Blended(ShaderKind kind, const Material* material) {
    if (material == nullptr) return false;
    if (material->renderQueue() >= Material::kFirstBlendedQueue) return true;
    if (kind == ShaderKind::StickerFill || kind == ShaderKind::StickerSilhouette) return true;
    return BaseColorOf(*material, Color::white).a < 1.0f;
}

void GlMaterialBinder::Bind(ShaderKind kind, const Material& material, GlProgram& program) {
    switch (kind) {
        case ShaderKind::Lit:
            BindLit(material, program);
            break;
        case ShaderKind::Unlit:
            BindUnlit(material, program);
            break;
        case ShaderKind::Paint:
        case ShaderKind::PaintSwatch:
        case ShaderKind::StickerFill:
            BindPaint(kind, material, program);
            break;
        case ShaderKind::StickerSilhouette:
            BindSilhouette(material, program);
            break;
        default:
            break;
    }
}

// glActiveTexture wants GL_TEXTURE0 + unit, but glBindSampler the bare unit number. The sampler
// stays on the unit after the draw, hence each call names one; the unit stays active too, so code
// that binds a texture later must select its own first.
void GlMaterialBinder::BindMap(int unit, GLuint texture, GLuint sampler) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(static_cast<GLuint>(unit), sampler);
}

void GlMaterialBinder::BindLit(const Material& material, GlProgram& program) {
    program.Set("uBaseColor", BaseColorOf(material, Color::white));
    program.Set("uEmission", material.GetColor(MaterialVocabulary::kEmissionColor, Color::clear));
    BindMap(GlShaderLibrary::kBaseUnit, textures_.Get(BaseMapOf(material), textures_.white()),
            repeat_);
}

void GlMaterialBinder::BindUnlit(const Material& material, GlProgram& program) {
    program.Set("uBaseColor", BaseColorOf(material, Color::white));
    BindMap(GlShaderLibrary::kBaseUnit, textures_.Get(BaseMapOf(material), textures_.white()),
            repeat_);
}

// A film shows its sticker's picture: before a sticker is chosen it has none, and shows nothing.
void GlMaterialBinder::BindSilhouette(const Material& material, GlProgram& program) {
    program.Set("uBaseColor", BaseColorOf(material, Color::white));
    program.Set("uEmissionAct", material.GetFloat(MaterialVocabulary::kEmissionAct, 0.0f));
    program.Set("uAlpha", material.GetFloat(MaterialVocabulary::kAlphaTrans, 1.0f));
    program.Set("uOffsetY", material.GetFloat(MaterialVocabulary::kOffsetY, 0.0f));
    BindMap(GlShaderLibrary::kBaseUnit, textures_.Get(BaseMapOf(material), textures_.clear()),
            clamp_);
    BindMap(
        GlShaderLibrary::kEmissionUnit,
        textures_.Get(material.GetTexture(MaterialVocabulary::kEmissionTexture), textures_.black()),
        clamp_);
}

void GlMaterialBinder::BindPaint(ShaderKind kind, const Material& material, GlProgram& program) {
    const bool sticker = kind == ShaderKind::StickerFill;
    program.Set("uBaseColor", BaseColorOf(material, sticker ? Color::white : kPrimer));
    // The swatch alone turns the sweep off; its coverage is still worked out and uploaded with the
    // rest.
    program.Set("uSweep", kind == ShaderKind::PaintSwatch ? 0 : 1);
    program.Set("uShapeFromBase", sticker ? 1 : 0);
    program.Set("uOffsetY", material.GetFloat(MaterialVocabulary::kOffsetY, 0.0f));
    BindMap(GlShaderLibrary::kBaseUnit, textures_.Get(BaseMapOf(material), textures_.white()),
            sticker ? clamp_ : repeat_);
    BindSlots(kind, material, program);
}

// The result is the fraction of the way from start to end that the spray has travelled. Dividing
// by start - end makes this work whichever is larger: with start 2 and end -2, position 1 would
// give (2 - 1) / 4 = 0.25. A slot without a position reads as start and gives 0, and positions
// beyond the ends clamp to 0 or 1. The two ends must differ.
float GlMaterialBinder::Coverage(ShaderKind kind, const Material& material, int index) const {
    const bool sticker = kind == ShaderKind::StickerFill;
    const float start =
        sticker ? MaterialVocabulary::kStickerSweepStart : MaterialVocabulary::kBodySweepStart;
    const float end =
        sticker ? MaterialVocabulary::kStickerSweepEnd : MaterialVocabulary::kBodySweepEnd;
    const float position = material.GetFloat(Name(kSprayPosition, index), start);
    return std::clamp((start - position) / (start - end), 0.0f, 1.0f);
}

void GlMaterialBinder::BindSlots(ShaderKind kind, const Material& m, GlProgram& program) {
    struct Slots {
        int active[kSlots], hueLerp[kSlots], invert[kSlots], gradient[kSlots], solid[kSlots];
        int mask[kSlots], maskHueLerp[kSlots], premium[kSlots];
        float cover[kSlots], hue[kSlots], saturation[kSlots], value[kSlots], hueSpeed[kSlots];
        float maskSaturation[kSlots], maskHue[kSlots], noiseStrength[kSlots], noiseScale[kSlots];
        float hueRange[kSlots * 2], maskTiling[kSlots * 2], maskSpeed[kSlots * 2];
        float premiumTiling[kSlots * 2], premiumSpeed[kSlots * 2], noiseSpeed[kSlots * 2];
        float solidColor[kSlots * 4];
    } s{};
    // Packs x and y side by side, as SetArray2 expects: slot index 2 lands in elements 4 and 5. z
    // and w are dropped.
    auto pair = [&](float* into, int i, Slotted property) {
        const Vector4 v = m.GetVector(Name(property, i));
        into[i * 2] = v.x;
        into[i * 2 + 1] = v.y;
    };
    for (int i = 0; i < kSlots; ++i) {
        // What counts is that the property exists, not its value: a slot with hue 0, or with its
        // solid flag set to 0, is still active.
        s.active[i] = m.HasProperty(Name(kHue, i)) || m.HasProperty(Name(kUseSolidColor, i));
        s.cover[i] = Coverage(kind, m, i);
        s.hue[i] = m.GetFloat(Name(kHue, i));
        s.saturation[i] = m.GetFloat(Name(kSaturation, i));
        s.value[i] = m.GetFloat(Name(kValue, i), 1.0f);
        s.hueLerp[i] = Flag(m, Name(kUseHueLerp, i));
        pair(s.hueRange, i, kHueLerpRng);
        s.hueSpeed[i] = m.GetFloat(Name(kHueLerpSpd, i));
        s.invert[i] = Flag(m, Name(kInvertPosition, i));
        s.gradient[i] = Flag(m, Name(kUseGradient, i));
        s.solid[i] = Flag(m, Name(kUseSolidColor, i));
        const Color solid = m.GetColor(Name(kSolidColor, i), Color::white);
        // Reads r, g, b and a as four floats in a row, so Color must keep them adjacent and in
        // that order; slot index 1 fills elements 4 to 7.
        std::copy_n(&solid.r, 4, &s.solidColor[i * 4]);
        s.mask[i] = Flag(m, Name(kUseMask, i));
        pair(s.maskTiling, i, kMaskTiling);
        s.maskSaturation[i] = m.GetFloat(Name(kMaskSaturation, i));
        s.maskHue[i] = m.GetFloat(Name(kMaskHue, i));
        pair(s.maskSpeed, i, kMaskSpd);
        s.maskHueLerp[i] = Flag(m, Name(kUseMaskHueLerp, i));
        s.premium[i] = Flag(m, Name(kUsePremiumTex, i));
        pair(s.premiumTiling, i, kPremiumTexTiling);
        pair(s.premiumSpeed, i, kPremiumTexSpd);
        s.noiseStrength[i] = m.GetFloat(Name(kPremiumTexNoiseStr, i));
        s.noiseScale[i] = m.GetFloat(Name(kPremiumTexNoiseScale, i));
        pair(s.noiseSpeed, i, kPremiumTexNoiseSpd);
        BindSlotMaps(m, i, s.mask[i] != 0, s.premium[i] != 0);
    }
    // Each name must stay a string constant, because GlProgram keeps locations by the constant's
    // address. Flags go through the int overload, amounts through the float one.
    program.SetArray("uActive[0]", s.active, kSlots);
    program.SetArray("uCover[0]", s.cover, kSlots);
    program.SetArray("uHue[0]", s.hue, kSlots);
    program.SetArray("uSaturation[0]", s.saturation, kSlots);
    program.SetArray("uValue[0]", s.value, kSlots);
    program.SetArray("uHueLerp[0]", s.hueLerp, kSlots);
    program.SetArray2("uHueRange[0]", s.hueRange, kSlots);
    program.SetArray("uHueSpeed[0]", s.hueSpeed, kSlots);
    program.SetArray("uInvert[0]", s.invert, kSlots);
    program.SetArray("uGradient[0]", s.gradient, kSlots);
    program.SetArray("uSolid[0]", s.solid, kSlots);
    program.SetArray4("uSolidColor[0]", s.solidColor, kSlots);
    program.SetArray("uMask[0]", s.mask, kSlots);
    program.SetArray2("uMaskTiling[0]", s.maskTiling, kSlots);
    program.SetArray("uMaskSaturation[0]", s.maskSaturation, kSlots);
    program.SetArray("uMaskHue[0]", s.maskHue, kSlots);
    program.SetArray2("uMaskSpeed[0]", s.maskSpeed, kSlots);
    program.SetArray("uMaskHueLerp[0]", s.maskHueLerp, kSlots);
    program.SetArray("uPremium[0]", s.premium, kSlots);
    program.SetArray2("uPremiumTiling[0]", s.premiumTiling, kSlots);
    program.SetArray2("uPremiumSpeed[0]", s.premiumSpeed, kSlots);
    program.SetArray("uNoiseStrength[0]", s.noiseStrength, kSlots);
    program.SetArray("uNoiseScale[0]", s.noiseScale, kSlots);
    program.SetArray2("uNoiseSpeed[0]", s.noiseSpeed, kSlots);
}

// A map the material holds is ignored while its flag is off, so the caller must have read the
// slot's flags first. Slot i takes units kMaskUnit + i and kPremiumUnit + i, so each of the two
// ranges needs kSlots units to itself.
void GlMaterialBinder::BindSlotMaps(const Material& m, int i, bool mask, bool premium) {
    // A pattern not given shows none; a premium texture not given leaves the colour as it is.
    const Texture* maskMap = mask ? m.GetTexture(Name(kMaskMap, i)) : nullptr;
    const Texture* premiumMap = premium ? m.GetTexture(Name(kPremiumTexMap, i)) : nullptr;
    BindMap(GlShaderLibrary::kMaskUnit + i, textures_.Get(maskMap, textures_.black()), repeat_);
    BindMap(GlShaderLibrary::kPremiumUnit + i, textures_.Get(premiumMap, textures_.white()),
            repeat_);
}

}  // namespace tarnwick
