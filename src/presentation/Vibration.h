#pragma once

#include <cstdint>
#include <span>

namespace tarnwick {

class Vibrator;

// Haptic feedback through the device vibrator of the current runtime's platform. With no
// runtime running, or while the player has switched vibration off in the pause menu, every call
// does nothing (HasVibrator answers false without a runtime).
class Vibration {
public:
    Vibration() = delete;

    // A short tick: one vibration of 10 ms.
    static void SmallVibrate();
    // One vibration of 100 ms.
    static void MediumVibrate();
    static void Vibrate(int64_t milliseconds);
    // Alternating off and on durations in milliseconds; repeat is the index to repeat from,
    // -1 for none.
    static void Vibrate(std::span<const int64_t> pattern, int repeat);
    static void Cancel();
    static bool HasVibrator();

private:
    static Vibrator* Device();
};

}  // namespace tarnwick
