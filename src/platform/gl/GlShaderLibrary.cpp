#include "platform/gl/GlShaderLibrary.h"

#include <string>

#include "platform/gl/WarnOnce.h"
#include "platform/render/Material.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace {

struct NamedKind {
    std::string_view name;
    ShaderKind kind;
};

// Names are matched exactly, case included. Two names may share a kind, as "Standard" and "Lit"
// do.
constexpr NamedKind kNames[] = {
    {"Standard", ShaderKind::Lit},
    {"Lit", ShaderKind::Lit},
    {"Unlit", ShaderKind::Unlit},
    {"Paint", ShaderKind::Paint},
    {"Paint Swatch", ShaderKind::PaintSwatch},
    {"Sticker Fill", ShaderKind::StickerFill},
    {"Sticker Silhouette", ShaderKind::StickerSilhouette},
};

}  // namespace

GlShaderLibrary::GlShaderLibrary(const GlShaderSources& sources, WarnOnce& warnings)
    : warnings_(warnings) {
    Build(ProgramId::StandIn, "stand-in", sources.meshVertex, sources.standInFragment);
    valid_ = programs_[static_cast<std::size_t>(ProgramId::StandIn)] != nullptr;
    if (!valid_) return;
    Build(ProgramId::Lit, "lit", sources.meshVertex, sources.litFragment);
    Build(ProgramId::Unlit, "unlit", sources.meshVertex, sources.unlitFragment);
    Build(ProgramId::Paint, "paint", sources.meshVertex, sources.paintFragment);
    Build(ProgramId::Silhouette, "sticker silhouette", sources.meshVertex,
          sources.silhouetteFragment);
    Build(ProgramId::Particles, "particle", sources.particleVertex, sources.particleFragment);
    Build(ProgramId::Interface, "interface", sources.interfaceVertex, sources.interfaceFragment);
}

void GlShaderLibrary::Build(ProgramId id, std::string_view name, const std::string& vertex,
                            const std::string& fragment) {
    std::string error;
    auto program = std::make_unique<GlProgram>(vertex, fragment, error);
    if (!program->valid()) {
        if (warnings_.First(WarnOnce::About::Program, name)) {
            warnings_.Say("The " + std::string(name) + " program " + error +
                          "; what it draws is shown in magenta");
        }
        // The slot stays null, which is what Works and ProgramFor test for.
        return;
    }
    AssignTextureUnits(*program);
    programs_[static_cast<std::size_t>(id)] = std::move(program);
}

void GlShaderLibrary::AssignTextureUnits(GlProgram& program) {
    // Sampler uniforms are set on the current program and stay stored in it, so doing this once
    // after linking is enough.
    glUseProgram(program.id());
    program.Set("uBaseMap", kBaseUnit);
    program.Set("uTexture", kBaseUnit);
    // This shares unit 1 with uMaskMap0, which works because no program declares both samplers.
    program.Set("uEmissionMap", kEmissionUnit);
    program.Set("uMaskMap0", kMaskUnit);
    program.Set("uMaskMap1", kMaskUnit + 1);
    program.Set("uMaskMap2", kMaskUnit + 2);
    program.Set("uPremiumMap0", kPremiumUnit);
    program.Set("uPremiumMap1", kPremiumUnit + 1);
    program.Set("uPremiumMap2", kPremiumUnit + 2);
    glUseProgram(0);
}

bool GlShaderLibrary::KindNamed(std::string_view name, ShaderKind& kind) {
    for (const NamedKind& named : kNames) {
        if (named.name == name) {
            kind = named.kind;
            return true;
        }
    }
    // On a miss `kind` is left as the caller set it.
    return false;
}

ShaderKind GlShaderLibrary::KindOf(const Material* material) {
    if (material == nullptr) return ShaderKind::StandIn;
    ShaderKind kind = ShaderKind::StandIn;
    if (KindNamed(material->shader(), kind)) return kind;
    if (warnings_.First(WarnOnce::About::Shader, material->shader())) {
        warnings_.Say("No shader is named " + MessageText::Quoted(material->shader()) +
                      " (material " + MessageText::Quoted(material->name()) +
                      "); it is shown in magenta");
    }
    return ShaderKind::StandIn;
}

GlShaderLibrary::ProgramId GlShaderLibrary::ProgramOf(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
            return ProgramId::Lit;
        case ShaderKind::Unlit:
            return ProgramId::Unlit;
        // These three kinds share one program, whose uSweep and uShapeFromBase uniforms select
        // between sweeping, covering all over and filling a picture's shape.
        case ShaderKind::Paint:
        case ShaderKind::PaintSwatch:
        case ShaderKind::StickerFill:
            return ProgramId::Paint;
        case ShaderKind::StickerSilhouette:
            return ProgramId::Silhouette;
        default:
            return ProgramId::StandIn;
    }
}

bool GlShaderLibrary::Works(ShaderKind kind) const {
    return kind != ShaderKind::StandIn &&
           programs_[static_cast<std::size_t>(ProgramOf(kind))] != nullptr;
}

GlProgram& GlShaderLibrary::ProgramFor(ShaderKind kind) {
    GlProgram* own = programs_[static_cast<std::size_t>(ProgramOf(kind))].get();
    return own != nullptr ? *own : *programs_[static_cast<std::size_t>(ProgramId::StandIn)];
}

GlProgram* GlShaderLibrary::Program(ProgramId id) {
    return programs_[static_cast<std::size_t>(id)].get();
}

}  // namespace tarnwick
