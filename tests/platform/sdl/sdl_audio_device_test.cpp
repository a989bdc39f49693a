#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/sdl/SdlAudioDevice.h"
#include "support/AudioClips.h"
#include "support/MixedOutput.h"

namespace tarnwick {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

std::vector<int16_t> Converted(const std::shared_ptr<AudioClip>& clip, float pitch,
                               bool loop = false) {
    std::vector<int16_t> out;
    SdlAudioDevice::Convert(*clip, pitch, loop, out);
    return out;
}

// A mono sine of whole periods, so that it loops without a seam.
std::shared_ptr<AudioClip> Sine(float amplitude, int periods, int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<std::size_t>(i)] =
            amplitude * std::sin(2.0f * std::numbers::pi_v<float> * periods * i / frames);
    return Clip(44100, 1, std::move(samples));
}

// The largest change from one frame to the next.
int LargestStep(const std::vector<int>& frames) {
    int largest = 0;
    for (std::size_t i = 1; i < frames.size(); ++i)
        largest = std::max(largest, std::abs(frames[i] - frames[i - 1]));
    return largest;
}

int Loudest(const std::vector<int>& frames) {
    int loudest = 0;
    for (int frame : frames)
        loudest = std::max(loudest, std::abs(frame));
    return loudest;
}

TEST(SdlAudioDeviceConvert, ClipsBecomeStereo16BitAtTheDevicesRateAndPitch) {
    // At the device's rate and pitch 1, mono is copied to both sides.
    EXPECT_THAT(Converted(Clip(44100, 1, {0.0f, 0.5f, -1.0f}), 1.0f),
                ElementsAre(0, 0, 16384, 16384, -32767, -32767));
    // Stereo keeps its sides; a sample past full scale, or no number, is brought in.
    EXPECT_THAT(
        Converted(Clip(44100, 2,
                       {0.25f, -0.25f, 2.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f}),
                  1.0f),
        ElementsAre(8192, -8192, 32767, -32767, 0, 0));
    // Half the rate lasts twice as many frames, filled in between.
    EXPECT_THAT(Converted(Clip(22050, 1, {0.0f, 0.5f}), 1.0f),
                ElementsAre(0, 0, 8192, 8192, 16384, 16384, 16384, 16384));
    // Pitch 2 plays every other frame.
    EXPECT_THAT(Converted(Clip(44100, 1, {0.1f, 0.2f, 0.3f, 0.4f}), 2.0f),
                ElementsAre(3277, 3277, 9830, 9830));
    // More than two channels are mixed down.
    EXPECT_THAT(Converted(Clip(44100, 4, {0.5f, 0.5f, 0.0f, -1.0f}), 1.0f), ElementsAre(0, 0));
}

TEST(SdlAudioDeviceConvert, AClipsLengthFollowsThePitchAndOddPitchesAreBroughtIn) {
    const auto second = Clip(44100, 1, std::vector<float>(44100, 0.1f));
    struct Case {
        float pitch;
        std::size_t frames;
    };
    for (Case c : {Case{1.0f, 44100}, Case{0.5f, 88200}, Case{3.0f, 14700}, Case{1000.0f, 2757},
                   Case{0.0f, 44100 * 16}, Case{-1.0f, 44100 * 16},
                   Case{std::numeric_limits<float>::quiet_NaN(), 44100}}) {
        SCOPED_TRACE(c.pitch);
        EXPECT_THAT(Converted(second, c.pitch), SizeIs(c.frames * 2));
    }
    for (const auto& empty :
         {Clip(44100, 0, {0.5f}), Clip(0, 1, {0.5f}), Clip(44100, 1, {}), Clip(44100, 2, {0.5f})})
        EXPECT_THAT(Converted(empty, 1.0f), SizeIs(0));
}

// Where a clip played once holds its last frame, a loop's last frame runs on into its first;
// and at any pitch a loop lasts a whole number of frames, so round after round it is the one
// endless wave.
TEST(SdlAudioDeviceConvert, ALoopRunsFromItsLastFrameIntoItsFirstAndStaysSeamlessAtAnyPitch) {
    EXPECT_THAT(Converted(Clip(22050, 1, {0.0f, 0.4f}), 1.0f, false),
                ElementsAre(0, 0, 6553, 6553, 13107, 13107, 13107, 13107));
    EXPECT_THAT(Converted(Clip(22050, 1, {0.0f, 0.4f}), 1.0f, true),
                ElementsAre(0, 0, 6553, 6553, 13107, 13107, 6553, 6553));
    const auto wave = Sine(0.5f, 7, 1000);
    for (float pitch : {1.0f, 1.07f, 0.93f, 1.5f}) {
        SCOPED_TRACE(pitch);
        const std::vector<int16_t> round = Converted(wave, pitch, true);
        EXPECT_EQ(round.size() / 2, static_cast<std::size_t>(std::lround(1000 / pitch)));
        std::vector<int> twice;
        for (int times = 0; times < 2; ++times)
            for (std::size_t i = 0; i < round.size(); i += 2)
                twice.push_back(round[i]);
        // Where the round closes, no larger a step than the wave takes anywhere else.
        const std::vector<int> inside(twice.begin(), twice.begin() + round.size() / 2);
        EXPECT_LE(LargestStep(twice), LargestStep(inside) + 1);
    }
}

// A volume beyond 0 to 1, or no number, is brought in rather than wrapping round.
TEST(SdlAudioDeviceChannelVolume, AVolumeOutsideZeroToOneIsBroughtIn) {
    struct Case {
        float volume;
        int channel;
    };
    for (Case c : {Case{1.0f, 128}, Case{0.17f, 22}, Case{0.0f, 0}, Case{2.0f, 128}, Case{-1.0f, 0},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        SCOPED_TRACE(c.volume);
        EXPECT_EQ(SdlAudioDevice::ChannelVolume(c.volume), c.channel);
    }
}

// The device on SDL's dummy output (unless SDL_AUDIODRIVER names another), which mixes in real
// time into nothing; what SDL_mixer sends out is heard through MixedOutput.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        device = SdlAudioDevice::Open(error);
        if (!device) GTEST_SKIP() << "no SDL audio here: " << error;
        output = std::make_unique<MixedOutput>();
    }
    void TearDown() override { output.reset(); }

    // The game polls its device once a frame.
    void Frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            device->Poll(1.0f / 60.0f);
            output->Wait(735);
        }
    }

    std::unique_ptr<SdlAudioDevice> device;
    std::unique_ptr<MixedOutput> output;
};

TEST_F(SdlAudioDeviceTest, VoicesPlayTheirOwnClipUntilStoppedAndAgainFromTheStart) {
    const VoiceId first = device->CreateVoice();
    const VoiceId second = device->CreateVoice();
    EXPECT_NE(first, second);
    const auto long_ = Clip(44100, 1, std::vector<float>(44100 * 30, 0.1f));
    EXPECT_FALSE(device->IsPlaying(first));

    device->Play(first, long_, 0.8f, 1.0f, false);
    device->Play(second, long_, 1.0f, 1.0f, true);
    EXPECT_TRUE(device->IsPlaying(first));
    EXPECT_TRUE(device->IsPlaying(second));
    device->Stop(first);
    EXPECT_FALSE(device->IsPlaying(first));
    EXPECT_TRUE(device->IsPlaying(second));
    // Again, from the start; then with no clip, which only stops it.
    device->Play(second, long_, 0.5f, 1.2f, false);
    EXPECT_TRUE(device->IsPlaying(second));
    device->Play(second, nullptr, 1.0f, 1.0f, false);
    EXPECT_FALSE(device->IsPlaying(second));

    // A paused voice, or one of a paused output, still counts as playing.
    device->Play(first, long_, 2.0f, 1.0f, false);
    device->SetPaused(true);
    EXPECT_TRUE(device->paused());
    EXPECT_TRUE(device->IsPlaying(first));
    EXPECT_FALSE(device->IsPaused(first));
    device->SetPaused(false);
    EXPECT_TRUE(device->IsPlaying(first));
    device->Pause(first);
    EXPECT_TRUE(device->IsPaused(first));
    device->Stop(first);
    EXPECT_FALSE(device->IsPlaying(first));
    EXPECT_FALSE(device->IsPaused(first));
    // A voice that does not play cannot be paused.
    device->Pause(first);
    EXPECT_FALSE(device->IsPaused(first));

    // A clip played once ends by itself.
    device->Play(first, Clip(44100, 1, std::vector<float>(441, 0.1f)), 1.0f, 1.0f, false);
    output->WaitSeconds(0.1);
    EXPECT_FALSE(device->IsPlaying(first));
}

TEST_F(SdlAudioDeviceTest, VoicesItNeverMadeAndEmptyClipsPlayNothing) {
    const VoiceId voice = device->CreateVoice();
    device->Play(voice + 5, Clip(44100, 1, {0.5f}), 1.0f, 1.0f, false);
    EXPECT_FALSE(device->IsPlaying(voice + 5));
    device->Stop(0);
    device->Pause(voice + 5);
    device->Resume(0);
    device->Play(voice, Clip(44100, 1, {}), 1.0f, 1.0f, true);
    EXPECT_FALSE(device->IsPlaying(voice));
}

// What comes out is each voice's samples times the gain the device gives for its volume, added
// up: the numbers the shipped sounds' headroom is reckoned with.
TEST_F(SdlAudioDeviceTest, WhatComesOutIsEachVoiceTimesItsGainAddedUp) {
    const auto level = Clip(44100, 1, std::vector<float>(4410, 0.5f));
    const VoiceId first = device->CreateVoice();
    const VoiceId second = device->CreateVoice();
    for (float volume : {1.0f, 0.45f, 0.17f, 0.03f}) {
        SCOPED_TRACE(volume);
        device->Play(first, level, volume, 1.0f, true);
        output->WaitSeconds(0.05);
        const std::size_t from = output->frames();
        output->Wait(2048);
        EXPECT_THAT(output->LeftFrom(from),
                    Each(static_cast<int>(std::lround(16384 * SdlAudioDevice::Gain(volume)))));
    }
    device->Play(first, level, 0.3f, 1.0f, true);
    device->Play(second, level, 0.2f, 1.0f, true);
    output->WaitSeconds(0.05);
    const std::size_t from = output->frames();
    output->Wait(2048);
    EXPECT_THAT(output->LeftFrom(from),
                Each(static_cast<int>(std::lround(16384 * SdlAudioDevice::Gain(0.3f)) +
                                      std::lround(16384 * SdlAudioDevice::Gain(0.2f)))));
}

// A loop started, stopped, started again over itself, paused and resumed, and the whole output
// paused and resumed: at every turn the wave fades rather than jumps, and the sound never gets
// louder than the wave (the two plays of a restart cross under one).
TEST_F(SdlAudioDeviceTest, StartsStopsRestartsAndPausesFadeWhereACutWouldClick) {
    // 441 Hz at 0.6: one frame to the next moves the wave at most 1235.
    const auto tone = Sine(0.6f, 44, 4400);
    const VoiceId voice = device->CreateVoice();
    const std::size_t from = output->frames();
    device->Play(voice, tone, 1.0f, 1.0f, true);
    Frames(0.1);
    device->Stop(voice);
    Frames(0.1);
    device->Play(voice, tone, 1.0f, 1.0f, true);
    Frames(0.1);
    device->Play(voice, tone, 1.0f, 1.0f, true);
    Frames(0.1);
    device->Pause(voice);
    Frames(0.1);
    device->Resume(voice);
    Frames(0.1);
    device->SetPaused(true);
    Frames(0.1);
    device->SetPaused(false);
    Frames(0.1);
    device->Stop(voice);
    Frames(0.1);
    const std::vector<int> heard = output->LeftFrom(from);
    EXPECT_LE(LargestStep(heard), 1235 + 100);
    EXPECT_LE(Loudest(heard), 19661);
    EXPECT_GE(Loudest(heard), 19000) << "the tone was heard";
    EXPECT_EQ(heard.back(), 0);
}

// The index of the first frame, from `from` on, that is (or is not) silent.
std::size_t First(const std::vector<int>& frames, std::size_t from, bool silent) {
    for (std::size_t i = from; i < frames.size(); ++i)
        if ((frames[i] == 0) == silent) return i;
    return frames.size();
}

// A voice paused mid-clip is silent for as long as it is paused, then plays on from about where
// it was, not from where it would have been had it played on.
TEST_F(SdlAudioDeviceTest, APausedVoiceHoldsWhereItWasAndPlaysOnFromThere) {
    // Its level tells how far into it a frame is: 0.8 of full scale after 2 s, 1 more every
    // 3.4 frames.
    std::vector<float> ramp(88200);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = 0.8f * static_cast<float>(i) / static_cast<float>(ramp.size());
    const VoiceId voice = device->CreateVoice();
    const std::size_t from = output->frames();
    device->Play(voice, Clip(44100, 1, ramp), 1.0f, 1.0f, false);
    Frames(0.5);
    device->Pause(voice);
    Frames(0.5);
    EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_TRUE(device->IsPaused(voice));
    device->Resume(voice);
    EXPECT_FALSE(device->IsPaused(voice));
    Frames(0.2);
    const std::vector<int> heard = output->LeftFrom(from);

    const std::size_t sounding = First(heard, 1, false);
    const std::size_t paused = First(heard, sounding, true);
    const std::size_t resumed = First(heard, paused, false);
    ASSERT_LT(resumed + 300, heard.size());
    // Silent for the half second paused, less the mixes it took to fade out and in.
    EXPECT_GT(resumed - paused, 44100 / 2 - 3 * 1024);
    const int before = *std::max_element(heard.begin() + static_cast<long>(sounding),
                                         heard.begin() + static_cast<long>(paused));
    // Past the fade in.
    const int after = heard[resumed + 300];
    EXPECT_GT(after, before);
    // Half a second played on would be about 6500 further.
    EXPECT_LT(after - before, 1000);
}

// The whole output paused (the window away) holds every voice, silent; resumed, each plays on,
// but for a voice paused of its own, which waits for its own resume. A voice played meanwhile
// waits with the rest.
TEST_F(SdlAudioDeviceTest, ThePausedOutputHoldsEveryVoiceAndResumedLeavesTheirOwnPausesAlone) {
    const auto level = Clip(44100, 1, std::vector<float>(4410, 0.25f));
    const VoiceId music = device->CreateVoice();
    const VoiceId effect = device->CreateVoice();
    const VoiceId late = device->CreateVoice();
    device->Play(music, level, 1.0f, 1.0f, true);
    device->Play(effect, level, 1.0f, 1.0f, true);
    Frames(0.05);
    device->Pause(effect);
    device->SetPaused(true);
    device->Play(late, level, 1.0f, 1.0f, true);
    std::size_t from = output->frames();
    Frames(0.1);
    EXPECT_THAT(output->LeftFrom(from), Each(0));
    EXPECT_TRUE(device->IsPlaying(music));
    EXPECT_TRUE(device->IsPlaying(late));

    device->SetPaused(false);
    Frames(0.05);
    from = output->frames();
    Frames(0.05);
    EXPECT_THAT(output->LeftFrom(from), Each(8192 * 2)) << "the music and the late one";
    EXPECT_TRUE(device->IsPaused(effect));
    device->Resume(effect);
    Frames(0.05);
    from = output->frames();
    Frames(0.05);
    EXPECT_THAT(output->LeftFrom(from), Each(8192 * 3));
}

TEST(SdlAudioDeviceOpen, NoDeviceToOpenIsOneLine) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied now, because the setenv below may invalidate the pointer. Afterwards only whether it
    // was null is used.
    const std::string before = was ? was : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    // These checks are EXPECT, not ASSERT, so the variable is put back even when one fails.
    EXPECT_EQ(SdlAudioDevice::Open(error), nullptr);
    EXPECT_THAT(error, HasSubstr("no sound: "));
    EXPECT_THAT(error, HasSubstr("no-such-driver"));
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // Tests that run later in the same process see the environment as it was, including a variable
    // that was not set at all.
    if (was) {
        setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
}  // namespace tarnwick
