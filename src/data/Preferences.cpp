#include "data/Preferences.h"

#include "platform/services/SettingsStore.h"

namespace tarnwick {

std::string_view Preferences::Key(Switch which) {
    switch (which) {
        case Switch::Music:
            return MUSIC_ON;
        case Switch::SoundEffects:
            return SOUND_EFFECTS_ON;
        case Switch::Vibration:
            return VIBRATION_ON;
    }
    return MUSIC_ON;
}

bool Preferences::IsOn(const SettingsStore& settings, Switch which) {
    // Any int but 0 and 1 reads back as the default, on; so does a value of another kind.
    constexpr int kNotABoolean = -1;
    return settings.GetInt(Key(which), kNotABoolean) != 0;
}

void Preferences::Set(SettingsStore& settings, Switch which, bool on) {
    settings.SetInt(Key(which), on ? 1 : 0);
}

}  // namespace tarnwick
