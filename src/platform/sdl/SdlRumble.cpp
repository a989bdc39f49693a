#include "platform/sdl/SdlRumble.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "platform/sdl/SdlSubsystem.h"
#include "platform/services/Log.h"

namespace tarnwick {

namespace {

Uint32 Milliseconds(int64_t milliseconds) {
    return static_cast<Uint32>(
        std::clamp<int64_t>(milliseconds, 0, std::numeric_limits<Uint32>::max()));
}

}  // namespace

SdlRumble::SdlRumble(Log& log) {
    std::string error;
    controllers_ = SdlSubsystem::Start(SDL_INIT_GAMECONTROLLER, error);
    if (!controllers_) {
        log.Warning("no controller rumble: " + error);
        return;
    }
    OpenFirst();
}

SdlRumble::~SdlRumble() {
    Close();
}

void SdlRumble::HandleEvent(const SDL_Event& event) {
    if (!controllers_) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED && controller_ == nullptr) {
        Open(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller_ != nullptr &&
               event.cdevice.which == instance_) {
        Close();
        OpenFirst();
    }
}

void SdlRumble::OpenFirst() {
    for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i) {
        if (SDL_IsGameController(i)) Open(i);
    }
}

void SdlRumble::Open(int deviceIndex) {
    controller_ = SDL_GameControllerOpen(deviceIndex);
    instance_ =
        controller_ ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) : -1;
}

void SdlRumble::Close() {
    if (controller_ == nullptr) return;
    if (SDL_GameControllerGetAttached(controller_)) SDL_GameControllerRumble(controller_, 0, 0, 0);
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    instance_ = -1;
}

bool SdlRumble::HasVibrator() const {
    return controller_ != nullptr && SDL_GameControllerGetAttached(controller_) &&
           SDL_GameControllerHasRumble(controller_);
}

void SdlRumble::Rumble(int64_t milliseconds) {
    // Unplugged but not yet told: the controller answers no, and that is all.
    if (controller_ == nullptr || !SDL_GameControllerGetAttached(controller_)) return;
    const uint16_t strength = milliseconds > 0 ? kStrength : 0;
    SDL_GameControllerRumble(controller_, strength, strength, Milliseconds(milliseconds));
}

void SdlRumble::Vibrate(int64_t milliseconds) {
    pattern_.clear();
    step_ = 0;
    if (milliseconds > 0) Rumble(milliseconds);
}

void SdlRumble::Vibrate(std::span<const int64_t> pattern, int repeat) {
    pattern_.assign(pattern.begin(), pattern.end());
    for (int64_t& length : pattern_)
        length = std::max<int64_t>(length, 0);
    const bool inPattern = repeat >= 0 && static_cast<std::size_t>(repeat) < pattern_.size();
    repeat_ = inPattern ? repeat : -1;
    // A loop that takes no time would never give the game its frame back: it plays once.
    if (repeat_ >= 0 && std::all_of(pattern_.begin() + repeat_, pattern_.end(),
                                    [](int64_t length) { return length == 0; })) {
        repeat_ = -1;
    }
    elapsed_ = 0.0;
    Enter(0);
    Advance();
}

void SdlRumble::Cancel() {
    pattern_.clear();
    step_ = 0;
    Rumble(0);
}

void SdlRumble::Poll(float unscaledDeltaSeconds) {
    if (!playingPattern()) return;
    elapsed_ += static_cast<double>(unscaledDeltaSeconds) * 1000.0;
    Advance();
}

void SdlRumble::Advance() {
    // At most one pass over the pattern per call; a long stall catches up over the next polls.
    for (std::size_t passed = 0; playingPattern() && passed <= pattern_.size(); ++passed) {
        const double length = static_cast<double>(pattern_[step_]);
        if (elapsed_ < length) return;
        elapsed_ -= length;
        Enter(step_ + 1);
    }
}

void SdlRumble::Enter(std::size_t step) {
    if (step >= pattern_.size() && repeat_ >= 0) step = static_cast<std::size_t>(repeat_);
    step_ = std::min(step, pattern_.size());
    if (!playingPattern()) {
        // Played out (or empty): the motors stop.
        pattern_.clear();
        step_ = 0;
        Rumble(0);
        return;
    }
    // Even steps are pauses, odd ones rumble for their length; a new pattern starts with its
    // first pause, so it stops whatever shook before it.
    Rumble(step_ % 2 == 1 ? pattern_[step_] : 0);
}

}  // namespace tarnwick
