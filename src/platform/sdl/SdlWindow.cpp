/*
 * Opens a window with an OpenGL context and keeps the mapping from window to game screen current.
 * Open creates both and hands them to an object whose destructor frees them. Window events and
 * full screen switches end in Refresh, which rebuilds mapping_ and lets SayShape log an awkward
 * shape. A frame is drawn between BeginFrame, which clears the drawable to black and sets the
 * viewport to the game's screen, and Present, which shows it.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include "platform/services/Log.h"

namespace tarnwick {

namespace {

constexpr int kMajor = 3;
constexpr int kMinor = 3;

// SDL reads these attributes when it creates the window and the context, so they must be set
// before either.
void AskForCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

template <class Function>
bool Load(Function& function, const char* name) {
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    return function != nullptr;
}

}  // namespace

// The few calls the window makes itself; the renderer loads its own.
struct SdlWindow::GlFunctions {
    void(APIENTRY* clearColor)(GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
    void(APIENTRY* clear)(GLbitfield) = nullptr;
    void(APIENTRY* viewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void(APIENTRY* getIntegerv)(GLenum, GLint*) = nullptr;
};

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, Log& log, std::string& error) {
    AskForCoreContext();
    // With high DPI allowed, the drawable may have more pixels than the window has units, which is
    // why Refresh asks for both sizes.
    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window =
        SDL_CreateWindow("Tarnwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, flags);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        // Nothing owns the window yet, so it is destroyed by hand. Once the object below exists,
        // its destructor does this, also when LoadFunctions fails.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> opened(new SdlWindow(window, context, log));
    if (!opened->LoadFunctions(error)) return nullptr;
    // Vertical sync where the driver has it; the game loop paces itself where it has not.
    SDL_GL_SetSwapInterval(1);
    return opened;
}

SdlWindow::SdlWindow(SDL_Window* window, void* context, Log& log)
    : window_(window),
      context_(context),
      log_(&log),
      id_(SDL_GetWindowID(window)),
      gl_(std::make_unique<GlFunctions>()) {
    // Reads the window's sizes and may log, so window_ and log_ must be set by now.
    Refresh();
}

SdlWindow::~SdlWindow() {
    // The context goes first, while the window it draws to still exists.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

// Needs a current context, both to look up the calls and to ask for the version; creating the
// context in Open has made it current.
bool SdlWindow::LoadFunctions(std::string& error) {
    if (!Load(gl_->clearColor, "glClearColor") || !Load(gl_->clear, "glClear") ||
        !Load(gl_->viewport, "glViewport") || !Load(gl_->getIntegerv, "glGetIntegerv")) {
        error = "the OpenGL driver lacks its basic calls";
        return false;
    }
    // A driver may hand out an older context than asked for; the renderer needs 3.3.
    GLint major = 0, minor = 0;
    gl_->getIntegerv(GL_MAJOR_VERSION, &major);
    gl_->getIntegerv(GL_MINOR_VERSION, &minor);
    // The minor version counts only when the major is equal: 3.2 is refused, while 4.0 passes
    // although its minor is below 3.
    if (major < kMajor || (major == kMajor && minor < kMinor)) {
        error = "the OpenGL driver offers " + std::to_string(major) + "." + std::to_string(minor) +
                ", below the 3.3 the game draws with";
        return false;
    }
    return true;
}

void SdlWindow::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == id_) {
        // Done for every event of this window, not just resizes, so no kind of size change has to
        // be listed.
        Refresh();
    } else if (event.type == SDL_KEYDOWN && event.key.windowID == id_ && !event.key.repeat &&
               event.key.keysym.sym == SDLK_F11) {
        // Key repeats are left out above, so holding F11 down switches once instead of flickering.
        SetFullScreen(!fullScreen());
    }
}

// Answers whether the window ended up as asked, by reading its state back from SDL. A refusal is
// logged the first time only.
bool SdlWindow::SetFullScreen(bool on) {
    const bool was = fullScreen();
    // Saved only on the way out of windowed mode; asking for full screen twice would otherwise
    // store the full screen size as the one to return to.
    if (on && !was) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0 &&
        !fullScreenRefusalSaid_) {
        fullScreenRefusalSaid_ = true;
        log_->Warning(std::string("the window cannot switch full screen: ") + SDL_GetError());
    }
    // Back to the size it had; not every video driver remembers it.
    if (!on && was && !fullScreen()) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    Refresh();
    return fullScreen() == on;
}

bool SdlWindow::fullScreen() const {
    // The desktop flag includes the bit of plain full screen, so a nonzero result covers both
    // kinds.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::Refresh() {
    int width = 0, height = 0, pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_GL_GetDrawableSize(window_, &pixelsWide, &pixelsHigh);
    mapping_ = ScreenMapping(width, height, pixelsWide, pixelsHigh);
    SayShape();
}

// Each said once: the game goes on in either case.
void SdlWindow::SayShape() {
    const ScreenMapping::Viewport& screen = mapping_.viewport();
    const std::string size = std::to_string(mapping_.drawableWidth()) + " x " +
                             std::to_string(mapping_.drawableHeight());
    // A game screen narrower than the drawable leaves bars at the sides.
    if (!letterboxSaid_ && screen.width < mapping_.drawableWidth()) {
        letterboxSaid_ = true;
        log_->Message("the window (" + size +
                      ") is wider than the game's portrait screen; the game is letterboxed");
    }
    // One short side is enough to count as too small.
    if (!tinySaid_ && (screen.width < kSmallestReadable || screen.height < kSmallestReadable)) {
        tinySaid_ = true;
        log_->Message("the window (" + size + ") is too small to show the game; it keeps running");
    }
}

void SdlWindow::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void SdlWindow::BeginFrame() {
    MakeCurrent();
    gl_->viewport(0, 0, mapping_.drawableWidth(), mapping_.drawableHeight());
    gl_->clearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // The clear is not bound by the viewport, so it also blackens the bars around the game's
    // screen, which the swap may leave with old contents.
    gl_->clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const ScreenMapping::Viewport& screen = mapping_.viewport();
    // From here on, drawing is placed within the game's part of the drawable.
    gl_->viewport(screen.x, screen.y, screen.width, screen.height);
}

void SdlWindow::Present() {
    // May wait for the display when vertical sync is on.
    SDL_GL_SwapWindow(window_);
}

}  // namespace tarnwick
