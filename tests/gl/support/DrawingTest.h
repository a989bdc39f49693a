#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/gl/GlRenderer.h"
#include "platform/gl/TrueTypeFont.h"
#include "platform/local/StderrLog.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlSubsystem.h"
#include "platform/sdl/SdlWindow.h"
#include "support/OneDrawingThread.h"

namespace tarnwick {

// What every drawing test shares: one off-screen GL context and the game's font for the whole
// program. Where no context can be made the drawing tests skip, and say why once.
class DrawingWorld {
public:
    static DrawingWorld& Get() {
        // Kept to the end of the program on purpose: Mesa's EGL frees less than it takes when
        // a context and its driver go, and the leak checker would blame the tests for it.
        static DrawingWorld* world = new DrawingWorld();
        return *world;
    }

    bool ready() const { return window_ != nullptr && font_ != nullptr; }
    // Other windows (a game drawn whole) may have taken the thread's context.
    void MakeCurrent() { window_->MakeCurrent(); }
    const TrueTypeFont* font() const { return font_.get(); }
    const std::string& reason() const { return reason_; }

private:
    DrawingWorld() {
        std::string error;
        DrawOnOneThread();
        video_ = SdlSubsystem::StartOffscreenVideo(error);
        SdlWindow::Options hidden;
        hidden.hidden = true;
        if (video_ != nullptr) window_ = SdlWindow::Open(hidden, log_, error);
        if (window_ != nullptr) font_ = TrueTypeFont::Load(TrueTypeFont::kDejaVuSans, error);
        if (!ready()) {
            reason_ = "drawing tests skipped: " + error;
            std::fprintf(stderr, "%s\n", reason_.c_str());
        }
    }

    StderrLog log_;
    std::unique_ptr<SdlSubsystem> video_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<TrueTypeFont> font_;
    std::string reason_;
};

// A scene test (Base: SceneTest or one built on it) that draws its runtime: texts are laid out
// with the real font, and Capture draws the current frame off screen.
template <class Base>
class DrawingTest : public Base {
protected:
    DrawingTest() {
        if (DrawingWorld::Get().ready())
            this->world.platform.fontMetrics = DrawingWorld::Get().font();
    }

    void SetUp() override {
        Base::SetUp();
        if (!DrawingWorld::Get().ready()) GTEST_SKIP();
        DrawingWorld::Get().MakeCurrent();
        std::string error;
        renderer = GlRenderer::Create(this->world.log, DrawingWorld::Get().font(), error, sources);
        ASSERT_NE(renderer, nullptr) << error;
    }

    // The frame as the renderer draws it now, at a size in pixels.
    std::unique_ptr<Texture> Capture(int width, int height) {
        std::string error;
        DrawingWorld::Get().MakeCurrent();
        std::unique_ptr<Texture> frame = renderer->Capture(this->runtime, width, height, error);
        EXPECT_NE(frame, nullptr) << error;
        return frame;
    }

    // A test may change the programs before SetUp (a broken one, to see the stand-in).
    GlShaderSources sources = GlShaderSources::Standard();
    std::unique_ptr<GlRenderer> renderer;
};

}  // namespace tarnwick
