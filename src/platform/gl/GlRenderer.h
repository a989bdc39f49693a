#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gl/GlGlyphAtlas.h"
#include "platform/gl/GlInterfaceDrawer.h"
#include "platform/gl/GlMaterialBinder.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlParticleDrawer.h"
#include "platform/gl/GlSceneDrawer.h"
#include "platform/gl/GlShaderLibrary.h"
#include "platform/gl/GlShaderSources.h"
#include "platform/gl/GlTextureCache.h"
#include "platform/gl/WarnOnce.h"
#include "platform/render/RenderList.h"

namespace tarnwick {

class Log;
class Runtime;
class Texture;
class TrueTypeFont;
class VideoOverlay;

// Draws a frame of the game with OpenGL 3.3 core: the scene from the render list (built from
// the runtime each frame; it points at data assets and never at components, so drawing cannot
// change the game), the particles, the interface, and the rewarded-video overlay while one
// plays. It reads the runtime and writes nothing of it. Meshes and textures are uploaded once
// and again only when their version moves on; a steady frame allocates nothing.
//
// Everything here needs the GL context it was made in to be current on the calling thread.
class GlRenderer {
public:
    // Null, with `error` set to one line, when there is no current context or it is older than
    // 3.3, or GL cannot build even the stand-in program. Without a font, texts are not drawn
    // (said once). Programs that do not build are stand-ins (said once each).
    static std::unique_ptr<GlRenderer> Create(
        Log& log, const TrueTypeFont* font, std::string& error,
        const GlShaderSources& sources = GlShaderSources::Standard());
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    // The overlay shows while this service plays a video (null: no overlay).
    void ShowAdsOf(const VideoOverlay* ads) { ads_ = ads; }

    // Draws the runtime's current frame into the bound framebuffer, over a viewport of this
    // size. The interface's screen (the input's screen size) and the camera's are stretched to
    // it; the camera's projection is fitted to its shape.
    void Draw(Runtime& runtime, int width, int height);
    // The same into a viewport whose bottom-left corner is at (x, y) of the bound framebuffer.
    void Draw(Runtime& runtime, int x, int y, int width, int height);
    // Waits until GL has finished drawing (for timing, and before reading pixels).
    void Finish() const;

    // The frame drawn off screen at a size, read back (bottom row first). Null, with `error`
    // set, when that size cannot be drawn.
    std::unique_ptr<Texture> Capture(Runtime& runtime, int width, int height, std::string& error);
    // The scene alone, without the interface or an ad's overlay, drawn off screen and read back.
    std::unique_ptr<Texture> CaptureScene(Runtime& runtime, int width, int height,
                                          std::string& error);
    // Capture written as a PNG file: what `--screenshot FILE` calls.
    bool SaveScreenshot(Runtime& runtime, int width, int height, const std::filesystem::path& file,
                        std::string& error);

    // What the last frame drew, and what was said and uploaded so far (for tests and the
    // benchmark).
    int warningsSaid() const { return warnings_.count(); }
    int64_t textureUploads() const { return textures_.uploads(); }
    int64_t meshUploads() const { return meshes_.uploads(); }
    int particlesDrawn() const { return particles_.drawn(); }
    int graphicsDrawn() const { return interface_.drawn(); }

private:
    GlRenderer(Log& log, const TrueTypeFont* font, const GlShaderSources& sources);

    void DrawLayers(Runtime& runtime, int x, int y, int width, int height, bool withInterface);
    std::unique_ptr<Texture> CaptureLayers(Runtime& runtime, int width, int height,
                                           bool withInterface, std::string& error);

    // The list's camera with its projection fitted to a target of this shape.
    RenderView ViewFor(int width, int height) const;

    WarnOnce warnings_;
    GlShaderLibrary shaders_;
    GlTextureCache textures_;
    GlMeshCache meshes_;
    GlMaterialBinder binder_;
    std::unique_ptr<GlGlyphAtlas> glyphs_;
    GlSceneDrawer scene_;
    GlParticleDrawer particles_;
    GlInterfaceDrawer interface_;
    RenderList list_;
    const VideoOverlay* ads_ = nullptr;
};

}  // namespace tarnwick
