/*
 * Checks how the on/off switches are kept as integers in a settings store. The first test writes
 * raw values under one key and reads them through IsOn, where an integer 0 alone means off. The
 * second goes the other way: it writes through Set, then reads both the raw integers and IsOn.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "data/Preferences.h"
#include "testing/MemorySettingsStore.h"

namespace tarnwick {
namespace {

using Switch = Preferences::Switch;

// The text in what is printed when the case fails; store writes the raw value, or nothing for the
// missing key.
struct StoredCase {
    std::string what;
    std::function<void(SettingsStore&)> store;
    bool on;
};

TEST(PreferencesTest, OnlyAStoredZeroTurnsASwitchOff) {
    const StoredCase cases[] = {
        {"missing", [](SettingsStore&) {}, true},
        {"1", [](SettingsStore& s) { s.SetInt("MusicOn", 1); }, true},
        {"0", [](SettingsStore& s) { s.SetInt("MusicOn", 0); }, false},
        {"7", [](SettingsStore& s) { s.SetInt("MusicOn", 7); }, true},
        {"-1", [](SettingsStore& s) { s.SetInt("MusicOn", -1); }, true},
        {"a float 0", [](SettingsStore& s) { s.SetFloat("MusicOn", 0.0f); }, true},
        {"a string \"0\"", [](SettingsStore& s) { s.SetString("MusicOn", "0"); }, true},
        {"a string \"off\"", [](SettingsStore& s) { s.SetString("MusicOn", "off"); }, true},
    };
    for (const StoredCase& c : cases) {
        // A new store per case, so a value left by one case cannot decide the next.
        MemorySettingsStore settings;
        c.store(settings);
        EXPECT_EQ(Preferences::IsOn(settings, Switch::Music), c.on) << c.what;
    }
}

TEST(PreferencesTest, EachSwitchIsWrittenUnderItsOwnKeyAndReadsBack) {
    MemorySettingsStore settings;
    Preferences::Set(settings, Switch::Music, false);
    Preferences::Set(settings, Switch::SoundEffects, true);
    Preferences::Set(settings, Switch::Vibration, false);

    // The fallback -1 is neither 0 nor 1, so a switch that was not written under this key fails
    // here.
    EXPECT_EQ(settings.GetInt("MusicOn", -1), 0);
    EXPECT_EQ(settings.GetInt("SoundEffectsOn", -1), 1);
    EXPECT_EQ(settings.GetInt("VibrationOn", -1), 0);
    EXPECT_FALSE(Preferences::IsOn(settings, Switch::Music));
    EXPECT_TRUE(Preferences::IsOn(settings, Switch::SoundEffects));
    EXPECT_FALSE(Preferences::IsOn(settings, Switch::Vibration));
}

}  // namespace
}  // namespace tarnwick
