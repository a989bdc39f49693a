#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/gl/GlProgram.h"
#include "platform/gl/GlShaderSources.h"

namespace tarnwick {

class Material;
class WarnOnce;

// What a material's shader name asks for. A name the renderer does not know is drawn as the
// stand-in.
//   "Standard", "Lit"      lit: "_BaseColor" × "_BaseMap", plus "_EmissionColor"
//   "Unlit"                 "_BaseColor" (or "_Color") × "_BaseMap", unlit
//   "Paint"                 a car body: the colour slots along the sweep of the body gun
//   "Paint Swatch"          a swatch, a container, a preview: the highest slot all over
//   "Sticker Fill"          a sticker's fill: the sweep of the sticker gun inside the shape of
//                           "_BaseMap" (moved up by "_OffsetY")
//   "Sticker Silhouette"    a sticker's film: "_BaseMap", its glow "_EmissionTexture" while
//                           "_EmissionAct" is 1, faded by "_AlphaTrans", moved by "_OffsetY"
enum class ShaderKind : uint8_t {
    Lit,
    Unlit,
    Paint,
    PaintSwatch,
    StickerFill,
    StickerSilhouette,
    StandIn,
    Count
};

// The programs the renderer draws with, all compiled when it starts. A program that does not
// compile or link is replaced by the magenta stand-in, said once; so is a shader name nobody
// knows, once per name.
class GlShaderLibrary {
public:
    enum class ProgramId : uint8_t {
        Lit,
        Unlit,
        Paint,
        Silhouette,
        StandIn,
        Particles,
        Interface,
        Count
    };

    // The texture units the programs read their maps from.
    static constexpr int kBaseUnit = 0;
    static constexpr int kEmissionUnit = 1;
    static constexpr int kMaskUnit = 1;     // slots 1 to 3 on units 1 to 3
    static constexpr int kPremiumUnit = 4;  // slots 1 to 3 on units 4 to 6

    // Fails (valid() false) only when even the stand-in cannot be built: GL itself is broken.
    GlShaderLibrary(const GlShaderSources& sources, WarnOnce& warnings);

    bool valid() const { return valid_; }

    // The kind a material is drawn as; a null material is the stand-in.
    ShaderKind KindOf(const Material* material);
    static bool KindNamed(std::string_view name, ShaderKind& kind);

    // The program that draws a kind: its own, or the stand-in when its own is broken.
    GlProgram& ProgramFor(ShaderKind kind);
    // Whether the kind is drawn by its own program (not the stand-in).
    bool Works(ShaderKind kind) const;
    // The particles' and the interface's programs; null when broken.
    GlProgram* Program(ProgramId id);

private:
    static ProgramId ProgramOf(ShaderKind kind);
    static void AssignTextureUnits(GlProgram& program);
    void Build(ProgramId id, std::string_view name, const std::string& vertex,
               const std::string& fragment);

    static constexpr std::size_t kPrograms = static_cast<std::size_t>(ProgramId::Count);

    WarnOnce& warnings_;
    std::array<std::unique_ptr<GlProgram>, kPrograms> programs_;
    bool valid_ = false;
};

}  // namespace tarnwick
