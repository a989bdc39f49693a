#include "presentation/Vibration.h"

#include <string>

#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"
#include "platform/services/Vibrator.h"
#include "presentation/PauseMenu.h"

namespace tarnwick {

namespace {
constexpr int64_t kSmallMilliseconds = 10;
constexpr int64_t kMediumMilliseconds = 100;
}  // namespace

// Looked up at every call: each runtime brings its own platform, and tests make many. The
// player's switch is the pause menu's copy, read from the settings once when it woke.
Vibrator* Vibration::Device() {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) return nullptr;
    const PauseMenu* menu = runtime->instances().Registered<PauseMenu>();
    if (menu != nullptr && !menu->IsOn(Preferences::Switch::Vibration)) return nullptr;
    return &runtime->platform().vibrator;
}

void Vibration::SmallVibrate() {
    Vibrate(kSmallMilliseconds);
}

void Vibration::MediumVibrate() {
    Vibrate(kMediumMilliseconds);
}

void Vibration::Vibrate(int64_t milliseconds) {
    if (Vibrator* vibrator = Device()) vibrator->Vibrate(milliseconds);
}

void Vibration::Vibrate(std::span<const int64_t> pattern, int repeat) {
    Vibrator* vibrator = Device();
    if (vibrator == nullptr) return;
    // A repeat index outside the pattern would make a device read past its end: play it once.
    const bool inPattern = repeat >= 0 && static_cast<size_t>(repeat) < pattern.size();
    if (repeat != -1 && !inPattern) {
        Runtime::Current()->platform().log.Warning("Vibration: repeat index " +
                                                   std::to_string(repeat) +
                                                   " is outside the pattern; it plays once");
        repeat = -1;
    }
    vibrator->Vibrate(pattern, repeat);
}

void Vibration::Cancel() {
    if (Vibrator* vibrator = Device()) vibrator->Cancel();
}

// The device's answer, whatever the player's switch says.
bool Vibration::HasVibrator() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr && runtime->platform().vibrator.HasVibrator();
}

}  // namespace tarnwick
