/*
 * Sets up the font, the GL renderer and the picture taker, in that order, then hands frames and
 * screenshots on to the renderer.
 */
#include "platform/gl/GlFrameRenderer.h"

#include "platform/files/PicturesFolder.h"
#include "platform/services/Log.h"

namespace tarnwick {

std::unique_ptr<FrameRenderer> GlFrameRenderer::Create(Log& log, std::string& error) {
    std::unique_ptr<GlFrameRenderer> made(new GlFrameRenderer());
    std::string fontError;
    made->font_ = TrueTypeFont::Load(TrueTypeFont::kDejaVuSans, fontError);
    if (!made->font_) log.Warning(fontError);
    // The renderer gets a raw pointer, null when the font failed to load. font_ is declared before
    // renderer_, so it is destroyed after it.
    made->renderer_ = GlRenderer::Create(log, made->font_.get(), error);
    if (!made->renderer_) return nullptr;
    // Built last, as it needs a renderer that is known to exist.
    made->pictures_ =
        std::make_unique<GlPictureTaker>(*made->renderer_, PicturesFolder::FromEnvironment());
    return made;
}

void GlFrameRenderer::Draw(Runtime& runtime, const ScreenMapping::Viewport& viewport) {
    renderer_->Draw(runtime, viewport.x, viewport.y, viewport.width, viewport.height);
}

bool GlFrameRenderer::WriteScreenshot(Runtime& runtime, const std::filesystem::path& file,
                                      int width, int height, std::string& error) {
    return renderer_->SaveScreenshot(runtime, width, height, file, error);
}

}  // namespace tarnwick
