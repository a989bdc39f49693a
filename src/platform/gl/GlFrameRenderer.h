#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/gl/GlPictureTaker.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/TrueTypeFont.h"
#include "platform/sdl/FrameRenderer.h"

namespace tarnwick {

class Log;

// The window's frames drawn by the OpenGL renderer, with the game's font for the texts.
class GlFrameRenderer : public FrameRenderer {
public:
    // Made in the window's current context. Null, with `error` set to one line, when GL cannot
    // draw there (below 3.3, no stand-in program). A font that cannot be read is said once and
    // leaves the texts undrawn.
    static std::unique_ptr<FrameRenderer> Create(Log& log, std::string& error);

    void Draw(Runtime& runtime, const ScreenMapping::Viewport& viewport) override;
    bool WriteScreenshot(Runtime& runtime, const std::filesystem::path& file, int width, int height,
                         std::string& error) override;
    const FontMetrics* fontMetrics() const override { return font_.get(); }
    PictureTaker* pictureTaker() override { return pictures_.get(); }
    void ShowAdsOf(const VideoOverlay* ads) override { renderer_->ShowAdsOf(ads); }

    GlRenderer& renderer() { return *renderer_; }

private:
    GlFrameRenderer() = default;

    std::unique_ptr<TrueTypeFont> font_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<GlPictureTaker> pictures_;
};

}  // namespace tarnwick
