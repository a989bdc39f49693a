#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tarnwick {

// One of SDL's subsystems (video, audio, game controllers), started for as long as this lives.
// SDL counts starts, so two owners of one subsystem never stop it under each other.
class SdlSubsystem {
public:
    // Answers nothing, with error set to SDL's reason, when the subsystem cannot start.
    static std::unique_ptr<SdlSubsystem> Start(uint32_t flags, std::string& error);
    // The video subsystem and its OpenGL driver, on the display server the environment names
    // (or the driver SDL_VIDEODRIVER asks for). Where it names none there is no display: SDL's
    // off-screen driver would still start, but a window nobody sees is no window to play in.
    static std::unique_ptr<SdlSubsystem> StartVideo(std::string& error);
    // The video subsystem on the off-screen driver (unless SDL_VIDEODRIVER names another), for
    // pictures drawn where no display is needed.
    static std::unique_ptr<SdlSubsystem> StartOffscreenVideo(std::string& error);

    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;
    ~SdlSubsystem();

private:
    explicit SdlSubsystem(uint32_t flags) : flags_(flags) {}
    static std::unique_ptr<SdlSubsystem> StartWithOpenGl(std::string& error);
    static bool HasDisplayServer();

    uint32_t flags_;
};

}  // namespace tarnwick
