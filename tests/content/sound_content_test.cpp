#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "SourceAssets.h"
#include "gameplay/LaserBeam.h"
#include "gameplay/SprayGun.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "presentation/AudioManager.h"
#include "presentation/BalanceSound.h"
#include "presentation/SoundPlayer.h"
#include "support/LoadedContent.h"

namespace tarnwick {
namespace {

using ::testing::ContainerEq;

float Peak(const AudioClip& clip) {
    float loudest = 0.0f;
    for (float sample : clip.samples)
        loudest = std::max(loudest, std::fabs(sample));
    return loudest;
}

double Seconds(const AudioClip& clip) {
    return static_cast<double>(clip.samples.size()) / clip.channels / clip.sampleRate;
}

// The largest change between neighbouring frames of the first channel, from frame `from` to
// frame `to`.
float LargestStep(const AudioClip& clip, std::size_t from, std::size_t to) {
    const auto channels = static_cast<std::size_t>(clip.channels);
    float largest = 0.0f;
    for (std::size_t i = from + 1; i <= to; ++i)
        largest = std::max(
            largest, std::fabs(clip.samples[i * channels] - clip.samples[(i - 1) * channels]));
    return largest;
}

class ShippedSounds : public ::testing::Test {
protected:
    const Sound& Named(const std::string& name) {
        for (const Sound& sound : audio.sounds)
            if (sound.name == name) return sound;
        ADD_FAILURE() << "no sound " << name;
        return audio.sounds.front();
    }

    LoadedContent loaded{TARNWICK_ASSETS_DIR};
    AudioManager& audio = *loaded.runtime.scene().FindObjectOfType<AudioManager>(true);
};

// Every sound is a WAV file of its name. A sound that plays once is short and starts and ends at
// silence, so it never clicks; a loop is long enough not to be heard going round, and its last
// frame runs into its first as smoothly as any two frames beside the seam follow each other.
// Each peaks 3 dB below full scale, loud enough to be heard and leaving headroom.
TEST_F(ShippedSounds, EachIsItsWavFileShortOrASeamlessLoopPeakingWithHeadroom) {
    for (const Sound& sound : audio.sounds) {
        SCOPED_TRACE(sound.name);
        const AudioClip* file = loaded.content.Find<AudioClip>(sound.name);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(sound.clip.get(), file);
        ASSERT_GT(file->samples.size(), 1000u);
        EXPECT_GT(Peak(*file), 0.5f);
        EXPECT_LE(Peak(*file), 0.71f);
        const std::size_t last = file->samples.size() / file->channels - 1;
        const float first = file->samples.front();
        const float end = file->samples[last * file->channels];
        if (!sound.loop) {
            EXPECT_GT(Seconds(*file), 0.1);
            EXPECT_LT(Seconds(*file), 1.0);
            EXPECT_LT(std::fabs(first), 0.01f);
            EXPECT_LT(std::fabs(end), 0.01f);
            EXPECT_LT(LargestStep(*file, 0, 20), 0.05f);
            EXPECT_LT(LargestStep(*file, last - 20, last), 0.05f);
            continue;
        }
        EXPECT_GE(Seconds(*file), sound.name == audio.music ? 10.0 : 0.5);
        const float beside =
            std::max(LargestStep(*file, 0, 50), LargestStep(*file, last - 50, last));
        EXPECT_LE(std::fabs(end - first), 2.0f * beside);
        EXPECT_EQ(sound.volumeVariance, 0.0f) << "a loop's level would jump from start to start";
    }
}

// Each name the scene plays by is in the list, and the list holds nothing that nothing plays.
TEST_F(ShippedSounds, EveryNameTheGamePlaysIsASoundOfTheListAndEverySoundIsPlayed) {
    const Scene& scene = loaded.runtime.scene();
    // The treasure game plays its own three by name.
    std::set<std::string> played = {"Right Chest", "Wrong Chest", "Taking Coins", audio.music};
    for (const SoundCue& cue : audio.cues)
        played.insert(cue.sound);
    for (const SprayGun* gun : scene.FindObjectsOfType<SprayGun>(true))
        played.insert(gun->sprayLoop.sound);
    for (const LaserBeam* laser : scene.FindObjectsOfType<LaserBeam>(true))
        played.insert(laser->cuttingLoop.sound);
    for (const SoundPlayer* player : scene.FindObjectsOfType<SoundPlayer>(true))
        played.insert(player->sound);
    for (const BalanceSound* coins : scene.FindObjectsOfType<BalanceSound>(true))
        played.insert(coins->sound);
    std::set<std::string> listed;
    for (const Sound& sound : audio.sounds)
        listed.insert(sound.name);
    EXPECT_THAT(played, ContainerEq(listed));
    EXPECT_EQ(scene.FindObjectsOfType<SprayGun>(true).size(), 2u);
    EXPECT_EQ(scene.FindObjectsOfType<LaserBeam>(true).size(), 1u);
}

// The loudest a sound comes out of the mix: its clip as the device converts it, at the top of
// its spread of volume, under the gains the device mixes it at.
float LoudestInTheMix(const Sound& sound) {
    std::vector<int16_t> samples;
    SdlAudioDevice::Convert(*sound.clip, sound.pitch, sound.loop, samples);
    int peak = 0;
    for (int16_t sample : samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return static_cast<float>(peak) / 32767.0f *
           SdlAudioDevice::Gain(sound.volume * (1.0f + sound.volumeVariance / 2.0f));
}

// The sounds that can play at the same moment, each at its loudest, add up to 1 dB under full
// scale at most: SDL_mixer saturates the sum at full scale, and the headroom is the volumes'
// alone. (A sound played again crosses its two plays, which the device keeps no louder than
// one.)
TEST_F(ShippedSounds, WhatCanSoundAtOnceStaysUnderFullScaleWithAMargin) {
    constexpr float kCeiling = 0.891f;
    const std::map<std::string, std::vector<std::string>> together = {
        {"a tap while spraying, as coins land", {"Music", "Spray", "Button", "Coins"}},
        {"a tap while cutting", {"Music", "Laser", "Button"}},
        {"a tap while a film comes off", {"Music", "Peel", "Button"}},
        {"an offer taken as the level-complete panel opens",
         {"Music", "Level Complete", "Button", "Sale", "Coins"}},
        {"a car or an item bought, the balance topped up",
         {"Music", "Button", "Purchase", "Coins"}},
        {"a tap on an item out of reach", {"Music", "Button", "Denied"}},
        {"a garage unlocked", {"Music", "Button", "Unlock"}},
        {"the treasure chest", {"Music", "Right Chest", "Button"}},
        {"the wrong chest", {"Music", "Wrong Chest", "Button"}},
        {"the treasure's coins taken", {"Music", "Taking Coins", "Button", "Coins"}},
    };
    for (const auto& [moment, names] : together) {
        SCOPED_TRACE(moment);
        float sum = 0.0f;
        for (const std::string& name : names)
            sum += LoudestInTheMix(Named(name));
        EXPECT_LE(sum, kCeiling);
    }
}

}  // namespace
}  // namespace tarnwick
