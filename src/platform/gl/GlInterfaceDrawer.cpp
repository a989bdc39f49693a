/*
 * Draws the interface in two stages: first it turns images, texts and the video overlay into
 * vertices and a list of commands, then it plays the list back to GL. Pictures and glyphs share
 * one vertex array and one program, while images with a material of their own have a second array
 * and use the material's program. Each command is a range of vertices in one of these arrays plus
 * the state it needs. The list keeps the drawing order, so neighbours are merged only when that
 * cannot change what covers what. Flush uploads both arrays once before running the commands.
 */
#include "platform/gl/GlInterfaceDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/gl/GlGlyphAtlas.h"
#include "platform/gl/GlMaterialBinder.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlShaderLibrary.h"
#include "platform/gl/GlTextureCache.h"
#include "platform/gl/WarnOnce.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Runtime.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/VideoOverlay.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace tarnwick {

namespace {

constexpr Rect kWholeTexture{0.0f, 0.0f, 1.0f, 1.0f};
constexpr ImageFill kFull{};
// The rewarded video's overlay is clipped by nothing.
constexpr Rect kWholeScreen{-1e9f, -1e9f, 2e9f, 2e9f};
constexpr Color kOverlayShade{0.0f, 0.0f, 0.0f, 0.88f};
constexpr Color kCloseButton{0.25f, 0.25f, 0.25f, 0.95f};

// The sprite's rectangle in its texture's coordinates.
Rect UvOf(const Sprite* sprite) {
    const Texture* texture = sprite != nullptr ? sprite->texture() : nullptr;
    // A missing or zero-sized texture would leave nothing to divide by, so the quad takes the
    // whole texture.
    if (texture == nullptr || texture->width() <= 0 || texture->height() <= 0) return kWholeTexture;
    const auto w = static_cast<float>(texture->width());
    const auto h = static_cast<float>(texture->height());
    const Rect& r = sprite->rect();
    // A 32 by 32 sprite at (64, 0) in a 256 by 128 texture gives {0.25, 0, 0.125, 0.25}.
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Cuts one axis of a quad to [clipLow, clipHigh], its texture coordinates and fill fractions
// with it; false when nothing of it is left.
bool ClipAxis(float& low, float& high, float& uvLow, float& uvHigh, float& fillLow, float& fillHigh,
              float clipLow, float clipHigh) {
    // Quads that only touch the clip's edge count as gone, and an empty quad is turned away here
    // before its span is divided by.
    if (high <= clipLow || low >= clipHigh || high <= low) return false;
    const float span = high - low;
    // A quad from 0 to 100 clipped to 20 and 70 loses 0.2 at the low end and 0.3 at the high end,
    // so texture coordinates 0 to 1 become 0.2 to 0.7.
    const float fromLow = low < clipLow ? (clipLow - low) / span : 0.0f;
    const float fromHigh = high > clipHigh ? (high - clipHigh) / span : 0.0f;
    // Both ends are interpolated from the uncut values; reading uvLow again after it has moved
    // would shift the high end.
    const float u0 = uvLow, u1 = uvHigh, f0 = fillLow, f1 = fillHigh;
    uvLow = Lerp(u0, u1, fromLow);
    uvHigh = Lerp(u1, u0, fromHigh);
    fillLow = Lerp(f0, f1, fromLow);
    fillHigh = Lerp(f1, f0, fromHigh);
    low = std::max(low, clipLow);
    high = std::min(high, clipHigh);
    return true;
}

}  // namespace

bool GlInterfaceDrawer::Quad::ClipTo(const Rect& clip) {
    // When the second axis fails, the first has already been cut, so a quad that returns false
    // must be dropped, not drawn.
    return ClipAxis(low.x, high.x, uvLow.x, uvHigh.x, fillLow.x, fillHigh.x, clip.x,
                    clip.x + clip.width) &&
           ClipAxis(low.y, high.y, uvLow.y, uvHigh.y, fillLow.y, fillHigh.y, clip.y,
                    clip.y + clip.height);
}

namespace {

// Screen pixels to clip space.
Matrix4x4 Orthographic(Vector2 screen) {
    // Scales the screen to a width and height of 2, then shifts it by -1: on a screen 1920 wide, x
    // = 960 becomes 1 - 1 = 0, the middle.
    Matrix4x4 m = Matrix4x4::identity;
    m(0, 0) = 2.0f / screen.x;
    m(1, 1) = 2.0f / screen.y;
    m(0, 3) = -1.0f;
    m(1, 3) = -1.0f;
    return m;
}

}  // namespace

GlInterfaceDrawer::GlInterfaceDrawer(GlShaderLibrary& shaders, GlTextureCache& textures,
                                     GlMaterialBinder& binder, GlGlyphAtlas* glyphs,
                                     WarnOnce& warnings)
    : shaders_(shaders),
      textures_(textures),
      binder_(binder),
      glyphs_(glyphs),
      warnings_(warnings) {}

void GlInterfaceDrawer::Draw(Runtime& runtime, const VideoOverlay* ads, float time) {
    const Vector2 screen = runtime.input().screenSize;
    // Orthographic divides by both sizes, so a screen without area ends the frame here.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    // Everything is collected afresh for each call. The commands keep plain pointers to materials
    // and sprites, which are used again in Flush before this call returns.
    order_.Collect(runtime);
    commands_.clear();
    vertices_.clear();
    materialVertices_.clear();
    for (const DrawOrder::Entry& entry : order_.entries()) {
        if (const auto* image = dynamic_cast<const Image*>(entry.graphic)) AddImage(*image);
        if (const auto* text = dynamic_cast<const Text*>(entry.graphic)) AddText(*text);
    }
    // Added after all the graphics, so the overlay covers them.
    if (ads != nullptr && ads->IsPlaying()) AddOverlay(*ads, screen);
    Flush(screen, time);
}

void GlInterfaceDrawer::AddCorner(float x, float y, float u, float v, float fx, float fy, Color c) {
    // Ten floats a corner: position, texture coordinates, fill fractions and colour. The layout of
    // stream_ must agree, because command ranges are found by dividing the array's size by its
    // floatsPerVertex.
    vertices_.insert(vertices_.end(), {x, y, u, v, fx, fy, c.r, c.g, c.b, c.a});
}

GlInterfaceDrawer::Quad GlInterfaceDrawer::QuadOf(const Rect& rect, const Rect& uv) {
    // The fill fractions run from 0 to 1 over the uncut rectangle. Clipping then narrows them, so
    // a partly hidden image keeps its fill where it would be if shown whole.
    return {rect.min(), rect.max(), uv.min(), uv.max(), Vector2::zero, Vector2::one};
}

void GlInterfaceDrawer::AddQuad(const Quad& q, Color color) {
    // Two triangles that share the diagonal from low to high, which makes six vertices; the
    // callers' counts of 6 rely on this.
    AddCorner(q.low.x, q.low.y, q.uvLow.x, q.uvLow.y, q.fillLow.x, q.fillLow.y, color);
    AddCorner(q.high.x, q.low.y, q.uvHigh.x, q.uvLow.y, q.fillHigh.x, q.fillLow.y, color);
    AddCorner(q.high.x, q.high.y, q.uvHigh.x, q.uvHigh.y, q.fillHigh.x, q.fillHigh.y, color);
    AddCorner(q.low.x, q.low.y, q.uvLow.x, q.uvLow.y, q.fillLow.x, q.fillLow.y, color);
    AddCorner(q.high.x, q.high.y, q.uvHigh.x, q.uvHigh.y, q.fillHigh.x, q.fillHigh.y, color);
    AddCorner(q.low.x, q.high.y, q.uvLow.x, q.uvHigh.y, q.fillLow.x, q.fillHigh.y, color);
}

void GlInterfaceDrawer::AddPicture(const Rect& rect, const Rect& uv, Color color, GLuint texture,
                                   const ImageFill& fill, const Rect& clip) {
    Quad quad = QuadOf(rect, uv);
    if (!quad.ClipTo(clip)) return;
    // Counted in vertices, not floats, and taken before the quad is added: 120 floats at ten a
    // vertex give 12.
    const int first = static_cast<int>(vertices_.size()) / stream_.floatsPerVertex();
    AddQuad(quad, color);
    // Whole pictures of one texture one after another are drawn together.
    if (!commands_.empty()) {
        Command& last = commands_.back();
        // Only the last command is tried, which keeps the order. A partial fill is set by uniforms
        // for a whole command, so it needs one to itself. The ranges must also meet: a command at
        // 0 with 6 vertices grows to 12 when the new quad starts at 6.
        if (last.kind == Command::Kind::Picture && last.texture == texture &&
            last.fill.amount >= 1.0f && fill.amount >= 1.0f && last.first + last.count == first) {
            last.count += 6;
            return;
        }
    }
    Command command;
    command.first = first;
    command.count = 6;
    command.texture = texture;
    command.fill = fill;
    commands_.push_back(command);
}

void GlInterfaceDrawer::AddMaterial(const Rect& rect, const Image& image, Color tint,
                                    const Rect& clip) {
    Quad q = QuadOf(rect, UvOf(image.sprite));
    if (!q.ClipTo(clip)) return;
    const int first =
        static_cast<int>(materialVertices_.size()) / materialStream_.floatsPerVertex();
    auto corner = [&](float x, float y, float u, float v) {
        // Eight floats here: a position with z = 0, a normal towards the viewer and the texture
        // coordinates. The colour is not in the vertices; it goes to the program as uTint.
        materialVertices_.insert(materialVertices_.end(), {x, y, 0, 0, 0, 1, u, v});
    };
    corner(q.low.x, q.low.y, q.uvLow.x, q.uvLow.y);
    corner(q.high.x, q.low.y, q.uvHigh.x, q.uvLow.y);
    corner(q.high.x, q.high.y, q.uvHigh.x, q.uvHigh.y);
    corner(q.low.x, q.low.y, q.uvLow.x, q.uvLow.y);
    corner(q.high.x, q.high.y, q.uvHigh.x, q.uvHigh.y);
    corner(q.low.x, q.high.y, q.uvLow.x, q.uvHigh.y);
    Command command;
    command.kind = Command::Kind::Material;
    command.first = first;
    command.count = 6;
    command.material = image.material;
    command.sprite = image.sprite;
    command.tint = tint;
    commands_.push_back(command);
}

void GlInterfaceDrawer::AddImage(const Image& image) {
    const Color color = image.DrawnColor();
    // Fully transparent images add no vertices and no command, so they do not split a run of
    // pictures either.
    if (color.a <= 0.0f) return;
    const RectTransform& place = *image.rectTransform();
    const Rect rect = place.screenRect();
    const Rect clip = place.clipRect();
    // An image that answers TintedByMaterial goes on as an ordinary picture, where it can be
    // merged with its neighbours.
    if (image.material != nullptr && !image.TintedByMaterial()) {
        AddMaterial(rect, image, color, clip);
        return;
    }
    const Texture* texture = image.sprite != nullptr ? image.sprite->texture() : nullptr;
    AddPicture(rect, UvOf(image.sprite), color,
               textures_.Get(texture, textures_.white(), GlTextureCache::Levels::Flat),
               image.fill(), clip);
}

float GlInterfaceDrawer::AddGlyphs(std::string_view text, std::size_t begin, std::size_t end,
                                   Vector2 pen, float pixelSize, Color color, const Rect& clip) {
    // Glyph measures are in pixels at the field's size. At a scale of 0.5 with the pen at x = 100,
    // a glyph whose left is 2 and width 40 spans 101 to 121.
    const float scale = pixelSize / TrueTypeFont::kFieldSize;
    const TrueTypeFont& font = glyphs_->font();
    end = std::min(end, text.size());
    for (std::size_t at = begin; at < end;) {
        const char32_t code = Utf8::Decode(text, at, end);
        // Decode has already moved `at` on, so skipping cannot loop forever. Line breaks were
        // settled when the text was laid out.
        if (code == U'\n') continue;
        const GlGlyphAtlas::Glyph& glyph = glyphs_->Find(code);
        if (glyph.visible) {
            const float x0 = pen.x + glyph.left * scale, y1 = pen.y + glyph.top * scale;
            const float x1 = x0 + glyph.width * scale, y0 = y1 - glyph.height * scale;
            // The atlas runs downwards: the glyph's bottom is at v1.
            Quad quad{{x0, y0},      {x1, y1},     {glyph.u0, glyph.v1}, {glyph.u1, glyph.v0},
                      Vector2::zero, Vector2::zero};
            if (quad.ClipTo(clip)) AddQuad(quad, color);
        }
        // The pen moves on for invisible and clipped glyphs too, or the letters after them would
        // slide left.
        pen.x += font.Advance(code, pixelSize);
    }
    return pen.x;
}

void GlInterfaceDrawer::AddText(const Text& text) {
    if (text.lines().empty()) return;
    if (glyphs_ == nullptr) {
        // Keyed by this drawer, so many texts over many frames give one warning.
        if (warnings_.First(WarnOnce::About::Font, this)) {
            warnings_.Say("No font was loaded; the interface's texts are not drawn");
        }
        return;
    }
    const int first = static_cast<int>(vertices_.size()) / stream_.floatsPerVertex();
    const Rect rect = text.rectTransform()->screenRect();
    const Rect clip = text.rectTransform()->clipRect();
    const Color tint = text.tint();
    const float size = text.pixelSize();
    const TrueTypeFont& font = glyphs_->font();
    const float lift = font.BaselineBelowMiddle(size);
    for (const TextLine& line : text.lines()) {
        // Sets the baseline `lift` below the middle of the line's box: with the rectangle at 100,
        // the box at 20 and 40 high, and a lift of 6, it lies at 100 + 20 + 20 - 6 = 134.
        const float baseline = rect.y + line.box.y + line.box.height * 0.5f - lift;
        for (uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
            const TextRun& run = text.runs()[r];
            AddGlyphs(text.text, run.begin, run.end, {rect.x + run.position.x, baseline}, size,
                      text.RunColor(run) * tint, clip);
        }
    }
    const int count = static_cast<int>(vertices_.size()) / stream_.floatsPerVertex() - first;
    // Every glyph was clipped away or has nothing to show, so there is nothing to draw.
    if (count == 0) return;
    // No texture or colour test is needed: text commands all use the glyph texture, and colours
    // are stored in the vertices. A picture or material in between ends the run, so it keeps its
    // place in the order.
    if (!commands_.empty() && commands_.back().kind == Command::Kind::Text &&
        commands_.back().first + commands_.back().count == first) {
        commands_.back().count += count;
        return;
    }
    Command command;
    command.kind = Command::Kind::Text;
    command.first = first;
    command.count = count;
    command.texture = glyphs_->texture();
    commands_.push_back(command);
}

float GlInterfaceDrawer::Width(std::string_view text, float pixelSize) const {
    float width = 0.0f;
    for (std::size_t at = 0; at < text.size();)
        width += glyphs_->font().Advance(Utf8::Decode(text, at, text.size()), pixelSize);
    return width;
}

void GlInterfaceDrawer::AddCentredLine(std::string_view text, Vector2 centre, float pixelSize,
                                       Color color) {
    // Without a font the overlay still gets its shade and its button, just no words.
    if (glyphs_ == nullptr) return;
    const TrueTypeFont& font = glyphs_->font();
    const int first = static_cast<int>(vertices_.size()) / stream_.floatsPerVertex();
    const Vector2 pen{centre.x - Width(text, pixelSize) * 0.5f,
                      centre.y - font.BaselineBelowMiddle(pixelSize)};
    AddGlyphs(text, 0, text.size(), pen, pixelSize, color, kWholeScreen);
    Command command;
    command.kind = Command::Kind::Text;
    command.first = first;
    command.count = static_cast<int>(vertices_.size()) / stream_.floatsPerVertex() - first;
    command.texture = glyphs_->texture();
    commands_.push_back(command);
}

void GlInterfaceDrawer::AddOverlay(const VideoOverlay& ads, Vector2 screen) {
    // The shade goes in first so that the texts and the button lie on top of it.
    AddPicture({0, 0, screen.x, screen.y}, kWholeTexture, kOverlayShade, textures_.white(), kFull,
               kWholeScreen);
    const float size = AdOverlay::TextSize(screen);
    AddCentredLine("Rewarded video", AdOverlay::TitleCentre(screen), size, Color::white);
    char countdown[32];
    // Rounded up, so 4.2 seconds left shows "5 s" and "0 s" appears only once no time remains.
    std::snprintf(countdown, sizeof countdown, "%d s",
                  static_cast<int>(std::ceil(ads.SecondsLeft())));
    AddCentredLine(countdown, AdOverlay::CountdownCentre(screen), size * 0.8f, Color::white);
    const Rect close = AdOverlay::CloseButton(screen);
    AddPicture(close, kWholeTexture, kCloseButton, textures_.white(), kFull, kWholeScreen);
    AddCentredLine("\xC3\x97", close.center(), close.height * 0.8f, Color::white);
}

void GlInterfaceDrawer::DrawMaterial(const Command& command, Vector2 screen, float time) {
    const ShaderKind kind = shaders_.KindOf(command.material);
    GlProgram& program = shaders_.ProgramFor(kind);
    glUseProgram(program.id());
    // The vertices are already in screen pixels, so no model or view transform is wanted; only the
    // projection does any work.
    program.Set("uModelView", Matrix4x4::identity);
    program.Set("uProjection", Orthographic(screen));
    program.Set3x3("uNormalMatrix", Matrix4x4::identity);
    program.Set("uLit", 0);
    program.Set("uTint", command.tint);
    program.Set("uTime", time);
    // A kind that does not work gets the uniforms above but not the material's own settings.
    if (shaders_.Works(kind)) binder_.Bind(kind, *command.material, program);
    // The sprite gives the material its shape, as an image's picture does.
    if (command.sprite != nullptr && command.sprite->texture() != nullptr) {
        // Must come after the binder, so that the sprite's texture replaces whatever it put on the
        // base unit.
        glActiveTexture(GL_TEXTURE0 + GlShaderLibrary::kBaseUnit);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(command.sprite->texture(), textures_.white()));
    }
    materialStream_.Bind();
    materialStream_.Draw(command.first, command.count);
}

void GlInterfaceDrawer::Flush(Vector2 screen, float time) {
    if (commands_.empty()) return;
    // Both arrays go up whole before the first draw, because the commands' ranges are offsets into
    // them.
    stream_.Upload(vertices_);
    materialStream_.Upload(materialVertices_);
    GlProgram* program = shaders_.Program(GlShaderLibrary::ProgramId::Interface);
    // What covers what is decided by the commands' order alone, so depth is neither tested nor
    // written.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour's factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    bool pictures = false;
    for (const Command& command : commands_) {
        if (command.kind == Command::Kind::Material) {
            DrawMaterial(command, screen, time);
            // The material changed the program, the vertex stream and possibly the active texture
            // unit, so the next picture or text must set them again.
            pictures = false;
            continue;
        }
        // Without the interface program, pictures and texts are skipped while materials are still
        // drawn.
        if (program == nullptr) continue;
        if (!pictures) {
            glUseProgram(program->id());
            program->Set("uScreen", screen.x, screen.y);
            glActiveTexture(GL_TEXTURE0);
            // A sampler object bound to the unit would override the texture's own filtering and
            // wrapping.
            glBindSampler(0, 0);
            stream_.Bind();
            pictures = true;
        }
        // Set for each command, since pictures and texts share the program and a value left from
        // the last command would still apply.
        program->Set("uText", command.kind == Command::Kind::Text ? 1 : 0);
        program->Set("uFillMethod", static_cast<int>(command.fill.method));
        program->Set("uFillOrigin", command.fill.origin);
        program->Set("uFillClockwise", command.fill.clockwise ? 1 : 0);
        program->Set("uFillAmount", command.fill.amount);
        glBindTexture(GL_TEXTURE_2D, command.texture);
        stream_.Draw(command.first, command.count);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace tarnwick
