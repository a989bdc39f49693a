#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/services/PolledService.h"
#include "platform/services/Vibrator.h"

struct _SDL_GameController;
union SDL_Event;

namespace tarnwick {

class Log;
class SdlSubsystem;

// The vibrator of a desktop: the rumble of the first game controller plugged in. A pattern's
// off and on stretches are timed by the runtime's poll, in real seconds. A controller unplugged,
// even mid-rumble, is let go at once; the next one plugged in takes over. Without any, nothing
// vibrates and HasVibrator says so.
class SdlRumble : public Vibrator, public PolledService {
public:
    // How hard both motors turn, of 65535.
    static constexpr uint16_t kStrength = 0xC000;

    // Starts SDL's game controllers, when it can (a warning says once that it cannot; then
    // nothing vibrates), and opens the first one plugged in.
    explicit SdlRumble(Log& log);
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;
    ~SdlRumble() override;

    // Controllers plugged in and unplugged.
    void HandleEvent(const SDL_Event& event);

    void Vibrate(int64_t milliseconds) override;
    void Vibrate(std::span<const int64_t> pattern, int repeat) override;
    void Cancel() override;
    bool HasVibrator() const override;

    void Poll(float unscaledDeltaSeconds) override;

    bool playingPattern() const { return step_ < pattern_.size(); }

private:
    void OpenFirst();
    void Open(int deviceIndex);
    void Close();
    void Rumble(int64_t milliseconds);
    // Moves into pattern step `step`, starting its rumble when it is an on step.
    void Enter(std::size_t step);
    // Moves through the steps that the time played has used up.
    void Advance();

    std::unique_ptr<SdlSubsystem> controllers_;
    _SDL_GameController* controller_ = nullptr;
    int32_t instance_ = -1;
    std::vector<int64_t> pattern_;
    int repeat_ = -1;
    // The step playing (pattern_.size() when none) and how long it has played, in ms.
    std::size_t step_ = 0;
    double elapsed_ = 0.0;
};

}  // namespace tarnwick
