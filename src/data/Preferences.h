#pragma once

#include <string_view>

namespace tarnwick {

class SettingsStore;

// The player's switches of the pause menu (music, sound effects, vibration), each kept under a
// key of its own as 1 (on) or 0 (off). Anything else there, a missing key, another kind or
// another number, reads as on: a switch the player never touched is on.
class Preferences {
public:
    enum class Switch { Music, SoundEffects, Vibration };

    static constexpr std::string_view MUSIC_ON = "MusicOn";
    static constexpr std::string_view SOUND_EFFECTS_ON = "SoundEffectsOn";
    static constexpr std::string_view VIBRATION_ON = "VibrationOn";

    static std::string_view Key(Switch which);
    static bool IsOn(const SettingsStore& settings, Switch which);
    static void Set(SettingsStore& settings, Switch which, bool on);
};

}  // namespace tarnwick
