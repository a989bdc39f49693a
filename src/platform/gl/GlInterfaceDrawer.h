#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gl/GlVertexStream.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/ImageFill.h"

namespace tarnwick {

class GlGlyphAtlas;
class GlMaterialBinder;
class GlShaderLibrary;
class GlTextureCache;
class Graphic;
class Image;
class Material;
class Runtime;
class Sprite;
class Text;
class VideoOverlay;
class WarnOnce;

// Draws the interface over the scene: every shown graphic (Graphic::DrawnOn) in the order the
// hit test ranks them the other way round, lower sort orders first and, within one, in
// hierarchy order. Images show their sprite (or their material, such as a paint swatch's,
// with the sprite as its shape) tinted by their colour and their button's state, up to their
// fill; texts show their laid-out runs in their colours. The rewarded-video overlay goes over
// everything while a video plays.
class GlInterfaceDrawer {
public:
    // Without glyphs (no font) texts are not drawn, said once.
    GlInterfaceDrawer(GlShaderLibrary& shaders, GlTextureCache& textures, GlMaterialBinder& binder,
                      GlGlyphAtlas* glyphs, WarnOnce& warnings);

    void Draw(Runtime& runtime, const VideoOverlay* ads, float time);
    // Graphics drawn in the last frame.
    int drawn() const { return static_cast<int>(order_.entries().size()); }

private:
    struct Command {
        enum class Kind : uint8_t { Picture, Text, Material };
        Kind kind = Kind::Picture;
        int first = 0;
        int count = 0;
        GLuint texture = 0;
        ImageFill fill;
        const Material* material = nullptr;
        const Sprite* sprite = nullptr;
        Color tint = Color::white;
    };

    // A rectangle drawn with a picture: its screen corners, texture coordinates and fill
    // fractions at its low and high corners.
    struct Quad {
        Vector2 low, high;
        Vector2 uvLow, uvHigh;
        Vector2 fillLow, fillHigh;

        // Cut to the rectangle, everything with it; false when nothing is left to draw.
        bool ClipTo(const Rect& clip);
    };

    static Quad QuadOf(const Rect& rect, const Rect& uv);
    void AddQuad(const Quad& quad, Color color);
    void AddImage(const Image& image);
    void AddText(const Text& text);
    void AddOverlay(const VideoOverlay& ads, Vector2 screen);
    // Each clipped to the part of the screen where it shows.
    void AddPicture(const Rect& rect, const Rect& uv, Color color, GLuint texture,
                    const ImageFill& fill, const Rect& clip);
    void AddMaterial(const Rect& rect, const Image& image, Color tint, const Rect& clip);
    // Glyphs of the text's bytes [begin, end) from the pen on the baseline; answers the pen.
    float AddGlyphs(std::string_view text, std::size_t begin, std::size_t end, Vector2 pen,
                    float pixelSize, Color color, const Rect& clip);
    void AddCentredLine(std::string_view text, Vector2 centre, float pixelSize, Color color);
    float Width(std::string_view text, float pixelSize) const;
    void AddCorner(float x, float y, float u, float v, float fx, float fy, Color color);
    void Flush(Vector2 screen, float time);
    void DrawMaterial(const Command& command, Vector2 screen, float time);

    GlShaderLibrary& shaders_;
    GlTextureCache& textures_;
    GlMaterialBinder& binder_;
    GlGlyphAtlas* glyphs_;
    WarnOnce& warnings_;
    GlVertexStream stream_{2, 2, 2, 4};
    GlVertexStream materialStream_{3, 3, 2};
    DrawOrder order_;
    std::vector<Command> commands_;
    std::vector<float> vertices_;
    std::vector<float> materialVertices_;
};

}  // namespace tarnwick
