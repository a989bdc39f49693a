#pragma once

#include <string>
#include <vector>

#include "data/Side.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Fields.h"

namespace tarnwick {

// A car body made as a loft along its length (front towards +X, standing on y = 0, the right
// flank facing -Z): its cross-section has upright flat flanks from just above the bottom up to
// the beltline, rounded lower corners, a flat bottom and, above the beltline, a greenhouse that
// leans in towards a flat roof. The roof line follows a side profile from the rear to the
// front, so the same section makes a bonnet, a cabin and a boot. Sizes are in scene units.
//
// Texture layout: each flank carries the sticker area as [0, 1]^2, the right one as seen from
// outside and the left one mirrored so that a sticker reads the right way round on both; the
// right flank's triangles come first, so a look-up of a sticker coordinate on the body lands on
// the right side. The rest of the body lies at u >= 2, where no sticker coordinate falls.
// Flank() makes the sticker surfaces and films: patches over the sticker area just outside a
// flank, with the same layout.
struct CarBodyShape {
    float length = 4.2f;
    float width = 1.8f;
    float height = 1.4f;
    // The roof line from the rear (0) to the front (1): points [fraction of the length,
    // fraction of the height], all above the beltline.
    std::vector<Vector2> profile{{0.0f, 0.62f},  {0.08f, 0.7f}, {0.16f, 0.93f}, {0.55f, 1.0f},
                                 {0.72f, 0.92f}, {0.8f, 0.66f}, {1.0f, 0.6f}};
    // Fractions of the height: where the flat of the flanks ends, and the gap under the body.
    float beltline = 0.55f;
    float clearance = 0.12f;
    // How far the roof's edge leans in, as a fraction of the half width at full height.
    float tumblehome = 0.25f;
    // Where the sticker sits on each flank: [xMin, yMin, xMax, yMax]. All zero: the middle
    // three fifths of the length over the flat of the flank, with a margin.
    Vector4 stickerArea;
    // Sections along the length.
    int stations = 40;

    template <class V>
    void Fields(V& v) {
        v("length", length, Range{0.1, 100});
        v("width", width, Range{0.1, 100});
        v("height", height, Range{0.1, 100});
        v("profile", profile);
        v("beltline", beltline, Range{0.05, 0.95});
        v("clearance", clearance, Range{0, 0.9});
        v("tumblehome", tumblehome, Range{0, 0.9});
        v("stickerArea", stickerArea);
        v("stations", stations, Range{2, 400});
    }

    // What makes the shape unbuildable, as "field: complaint"; empty when it is fine.
    std::string Problem() const;

    // The flat of each flank runs the whole length, from FlankBottom() up to Belt().
    float FlankBottom() const;
    float Belt() const;
    // The sticker area in force: the authored one, or the default.
    Vector4 StickerArea() const;

    Mesh Body(std::string name) const;
    // A grid of columns x rows over the sticker area, `offset` outside the flank of that side,
    // facing out, its texture coordinates spanning [0, 1]^2 as the body's flank has them.
    Mesh Flank(Side side, float offset, int columns, int rows, std::string name) const;

private:
    float CornerRadius() const;
    float RoofHeight(float lengthFraction) const;
};

}  // namespace tarnwick
