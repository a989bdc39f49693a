#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdl/ScreenMapping.h"

struct SDL_Window;
union SDL_Event;

namespace tarnwick {

class Log;

// The game's window with its OpenGL 3.3 core context: portrait by default, resizable, full
// screen on F11. It knows where the game's screen lies in it (letterboxed when the window is
// wider than the game) and clears the rest to black each frame. SDL's video must be started
// before one opens.
class SdlWindow {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    // Below this many pixels on a side the game's screen cannot be read (said once).
    static constexpr int kSmallestReadable = 90;

    struct Options {
        int width = kDefaultWidth;
        int height = kDefaultHeight;
        // Never shown: for pictures drawn off screen.
        bool hidden = false;
    };

    // Answers nothing, with error set to one line, when the window or a context of at least
    // OpenGL 3.3 core cannot be made.
    static std::unique_ptr<SdlWindow> Open(const Options& options, Log& log, std::string& error);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    // Follows this window's size changes; F11 switches full screen. Events of other windows
    // and other kinds are left alone.
    void HandleEvent(const SDL_Event& event);
    // Answers whether the window is now in the asked state; a refusal is said once.
    bool SetFullScreen(bool on);
    bool fullScreen() const;

    const ScreenMapping& mapping() const { return mapping_; }
    uint32_t id() const { return id_; }
    SDL_Window* handle() const { return window_; }

    // Makes the context current, clears the whole drawable to black and leaves the viewport on
    // the game's screen, ready to draw into.
    void BeginFrame();
    // Makes the context current and nothing more (several windows draw in one program).
    void MakeCurrent();
    void Present();

private:
    struct GlFunctions;

    SdlWindow(SDL_Window* window, void* context, Log& log);
    bool LoadFunctions(std::string& error);
    void Refresh();
    void SayShape();

    SDL_Window* window_;
    void* context_;
    Log* log_;
    uint32_t id_;
    std::unique_ptr<GlFunctions> gl_;
    ScreenMapping mapping_;
    // The size to come back to from full screen.
    int windowedWidth_ = kDefaultWidth;
    int windowedHeight_ = kDefaultHeight;
    bool fullScreenRefusalSaid_ = false;
    bool letterboxSaid_ = false;
    bool tinySaid_ = false;
};

}  // namespace tarnwick
