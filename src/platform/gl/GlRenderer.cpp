/*
 * Puts a frame together: it builds the render list, clears the target, then draws scene, particles
 * and interface in that order. The public Draw and Capture calls all end in DrawLayers, the
 * captures by way of CaptureLayers, which gives it an off-screen framebuffer to draw into. Create
 * is the only way to get a renderer, because the members make GL objects as they are constructed
 * and need a context that has been checked first.
 */
#include "platform/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include "platform/gl/GlFramebuffer.h"
#include "platform/gl/TrueTypeFont.h"
#include "platform/render/PngFile.h"
#include "platform/render/Texture.h"
#include "platform/scene/Runtime.h"

namespace tarnwick {

namespace {

// In epoxy's form, ten times the major version plus the minor.
constexpr int kLeastVersion = 33;

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(Log& log, const TrueTypeFont* font,
                                               std::string& error, const GlShaderSources& sources) {
    // Without a current context GL answers no version at all.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) {
        error = "no OpenGL context is current";
        return nullptr;
    }
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < kLeastVersion) {
        error = std::string("OpenGL 3.3 is needed; the context has ") + version;
        return nullptr;
    }
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(log, font, sources));
    // The constructor cannot return a failure, so the shader library is asked afterwards; on
    // failure the unique_ptr takes down what was made.
    if (!renderer->shaders_.valid()) {
        error = "OpenGL cannot build even the simplest program";
        return nullptr;
    }
    return renderer;
}

// Members are constructed in the order the header declares them. The drawers keep references to
// the caches and warnings_, so those must stay declared above them.
GlRenderer::GlRenderer(Log& log, const TrueTypeFont* font, const GlShaderSources& sources)
    : warnings_(log),
      shaders_(sources, warnings_),
      textures_(warnings_),
      meshes_(warnings_),
      binder_(textures_),
      glyphs_(font != nullptr ? std::make_unique<GlGlyphAtlas>(*font, warnings_) : nullptr),
      scene_(shaders_, textures_, meshes_, binder_, warnings_),
      particles_(shaders_),
      interface_(shaders_, textures_, binder_, glyphs_.get(), warnings_) {}

// Destruction runs in reverse, drawers before caches, and deletes GL objects, so the context must
// still be current.
GlRenderer::~GlRenderer() = default;

RenderView GlRenderer::ViewFor(int width, int height) const {
    RenderView view = list_.camera();
    const Vector2 screen = view.screenSize;
    if (screen.x > 0.0f && screen.y > 0.0f && width > 0 && height > 0) {
        // A projection's first column is divided by the aspect: refit it to the target's.
        const float made = screen.x / screen.y;
        // For a screen of 800 by 400 and a target of 400 by 400, made is 2 and wanted is 1: the
        // factor 2 undoes the old aspect and applies the new one. A zero size leaves the
        // projection alone.
        const float wanted = static_cast<float>(width) / static_cast<float>(height);
        view.projection(0, 0) *= made / wanted;
    }
    return view;
}

void GlRenderer::Draw(Runtime& runtime, int width, int height) {
    Draw(runtime, 0, 0, width, height);
}

void GlRenderer::Draw(Runtime& runtime, int x, int y, int width, int height) {
    DrawLayers(runtime, x, y, width, height, true);
}

void GlRenderer::DrawLayers(Runtime& runtime, int x, int y, int width, int height,
                            bool withInterface) {
    // Must come first: the background and ViewFor both read the camera from this list.
    list_.Build(runtime);
    const Color background = list_.hasCamera() ? list_.camera().background : Color::black;
    glViewport(x, y, width, height);
    // The clear keeps to the viewport, so a letterboxed window's bars stay as the window left them.
    glScissor(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
    // A depth clear does nothing while depth writes are off, so they are turned on in case earlier
    // drawing left them off.
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const auto time = static_cast<float>(runtime.time().time());
    if (list_.hasCamera()) {
        const RenderView view = ViewFor(width, height);
        scene_.Draw(list_, view, time);
        // After the scene, because particles blend over its colours and are tested against its
        // depth.
        particles_.Draw(runtime, view);
    }
    if (withInterface) interface_.Draw(runtime, ads_, time);
    glUseProgram(0);
}

void GlRenderer::Finish() const {
    glFinish();
}

std::unique_ptr<Texture> GlRenderer::Capture(Runtime& runtime, int width, int height,
                                             std::string& error) {
    return CaptureLayers(runtime, width, height, true, error);
}

std::unique_ptr<Texture> GlRenderer::CaptureScene(Runtime& runtime, int width, int height,
                                                  std::string& error) {
    return CaptureLayers(runtime, width, height, false, error);
}

std::unique_ptr<Texture> GlRenderer::CaptureLayers(Runtime& runtime, int width, int height,
                                                   bool withInterface, std::string& error) {
    std::unique_ptr<GlFramebuffer> target = GlFramebuffer::Create(width, height, error);
    if (!target) return nullptr;
    target->Bind();
    DrawLayers(runtime, 0, 0, width, height, withInterface);
    // Read while the target is still bound; Unbind follows even when no frame came back.
    std::unique_ptr<Texture> frame = target->Read("frame");
    target->Unbind();
    return frame;
}

bool GlRenderer::SaveScreenshot(Runtime& runtime, int width, int height,
                                const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<Texture> frame = Capture(runtime, width, height, error);
    // Nothing is written when the capture failed, and `error` keeps the capture's reason.
    return frame != nullptr && PngFile::Write(*frame, file, error);
}

}  // namespace tarnwick
