#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include <gmock/gmock.h>

#include "platform/audio/Mixer.h"
#include "support/AudioClips.h"

namespace tarnwick {
namespace {

using ::testing::Each;
using ::testing::FloatEq;
using ::testing::FloatNear;
using ::testing::Le;
using ::testing::Pointwise;

constexpr int kRate = 44100;

// A mono sine of whole periods, so that it loops without a seam.
std::shared_ptr<AudioClip> Sine(float amplitude, int periods, int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<std::size_t>(i)] =
            amplitude * std::sin(2.0f * std::numbers::pi_v<float> * periods * i / frames);
    return Clip(kRate, 1, std::move(samples));
}

std::vector<float> Render(Mixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.Render(out);
    return out;
}

// What one voice plays of the clip at the pitch, as stereo frames: the frames until it ends
// and one silent frame after.
std::vector<float> PlayedAlone(const std::shared_ptr<AudioClip>& clip, float pitch,
                               bool loop = false, std::size_t frames = 0) {
    Mixer mixer(kRate);
    const VoiceId voice = mixer.CreateVoice();
    mixer.Play(voice, clip, 1.0f, pitch, loop);
    return Render(mixer, frames);
}

TEST(Mixer, ClipsPlayAtTheOutputsRateAndTheirPitchMonoOnBothSidesAndMoreChannelsMixedDown) {
    struct Case {
        const char* what;
        std::shared_ptr<AudioClip> clip;
        float pitch;
        std::vector<float> frames;
    };
    const Case cases[] = {
        {"mono at the output's rate",
         Clip(kRate, 1, {0.0f, 0.5f, -0.8f}),
         1.0f,
         {0.0f, 0.0f, 0.5f, 0.5f, -0.8f, -0.8f, 0.0f, 0.0f}},
        {"stereo keeps its sides",
         Clip(kRate, 2, {0.25f, -0.25f, 0.75f, -0.75f}),
         1.0f,
         {0.25f, -0.25f, 0.75f, -0.75f, 0.0f, 0.0f}},
        // Half the rate lasts twice as many frames, filled in between; the last one is held.
        {"half the rate",
         Clip(kRate / 2, 1, {0.0f, 0.5f}),
         1.0f,
         {0.0f, 0.0f, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f}},
        {"pitch 2 plays every other frame",
         Clip(kRate, 1, {0.1f, 0.2f, 0.3f, 0.4f}),
         2.0f,
         {0.1f, 0.1f, 0.3f, 0.3f, 0.0f, 0.0f}},
        {"four channels mixed down",
         Clip(kRate, 4, {0.5f, 0.5f, 0.0f, -0.2f}),
         1.0f,
         {0.2f, 0.2f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THAT(PlayedAlone(c.clip, c.pitch, false, c.frames.size() / 2),
                    Pointwise(FloatEq(), c.frames));
    }
}

TEST(Mixer, AClipsLengthFollowsThePitchOddPitchesAreBroughtInAndEmptyClipsDoNotPlay) {
    const auto second = Clip(kRate, 1, std::vector<float>(kRate, 0.1f));
    struct Case {
        float pitch;
        std::size_t frames;
    };
    for (Case c : {Case{1.0f, 44100}, Case{0.5f, 88200}, Case{3.0f, 14700}, Case{1000.0f, 2757},
                   Case{0.0f, 44100 * 16}, Case{-1.0f, 44100 * 16},
                   Case{std::numeric_limits<float>::quiet_NaN(), 44100}}) {
        SCOPED_TRACE(c.pitch);
        const std::vector<float> out = PlayedAlone(second, c.pitch, false, c.frames + 10);
        EXPECT_NE(out[(c.frames - 1) * 2], 0.0f);
        EXPECT_EQ(out[c.frames * 2], 0.0f);
    }
    Mixer mixer(kRate);
    const VoiceId voice = mixer.CreateVoice();
    for (const auto& empty : {Clip(kRate, 0, {0.5f}), Clip(0, 1, {0.5f}), Clip(kRate, 1, {}),
                              Clip(kRate, 2, {0.5f}), std::shared_ptr<AudioClip>()}) {
        mixer.Play(voice, empty, 1.0f, 1.0f, true);
        EXPECT_FALSE(mixer.IsPlaying(voice));
    }
    EXPECT_FALSE(mixer.IsPlaying(voice + 1));
}

TEST(Mixer, AVoicePlaysUntilItsClipEndsOrForeverWhenItLoopsRunningFromItsLastFrameIntoItsFirst) {
    Mixer mixer(kRate);
    const VoiceId once = mixer.CreateVoice();
    const VoiceId looping = mixer.CreateVoice();
    // At half the rate every other frame lies between two of the clip's: the loop's last one
    // runs on towards its first, where the one that ends holds its last.
    mixer.Play(once, Clip(kRate / 2, 1, {0.0f, 0.4f}), 1.0f, 1.0f, false);
    EXPECT_THAT(Render(mixer, 4),
                Pointwise(FloatEq(), {0.0f, 0.0f, 0.2f, 0.2f, 0.4f, 0.4f, 0.4f, 0.4f}));
    mixer.Play(looping, Clip(kRate / 2, 1, {0.0f, 0.4f}), 1.0f, 1.0f, true);
    Render(mixer, 4 * 100);  // past its fade in, a whole number of rounds
    EXPECT_THAT(Render(mixer, 6), Pointwise(FloatEq(), {0.0f, 0.0f, 0.2f, 0.2f, 0.4f, 0.4f, 0.2f,
                                                        0.2f, 0.0f, 0.0f, 0.2f, 0.2f}));
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looping));

    // A loop of whole periods is the endless wave, seconds after its first round.
    mixer.Play(looping, Sine(0.5f, 3, 1000), 1.0f, 1.0f, true);
    Render(mixer, 2 * kRate + 7);
    const std::vector<float> later = Render(mixer, 1000);
    // Its second round, past the fade in.
    const std::vector<float> round = PlayedAlone(Sine(0.5f, 3, 1000), 1.0f, true, 2000);
    for (std::size_t i = 0; i < 1000; ++i)
        ASSERT_NEAR(later[i * 2], round[(1000 + (i + 2 * kRate + 7) % 1000) * 2], 1e-6f) << i;
}

// The largest change from one frame to the next on the left side.
float LargestStep(const std::vector<float>& frames) {
    float largest = 0.0f;
    for (std::size_t i = 2; i < frames.size(); i += 2)
        largest = std::max(largest, std::fabs(frames[i] - frames[i - 2]));
    return largest;
}

// A loop may start anywhere in its wave; a clip played once starts at its own silence.
TEST(Mixer, ALoopFadesInWhereAClipPlayedOnceStartsAsItIs) {
    const auto fadeFrames = static_cast<std::size_t>(std::lround(kRate * Mixer::kFadeSeconds));
    const auto level = Clip(kRate, 1, std::vector<float>(1000, 0.5f));
    const std::vector<float> loop = PlayedAlone(level, 1.0f, true, fadeFrames + 10);
    EXPECT_EQ(loop[0], 0.0f);
    EXPECT_LE(LargestStep(loop), 0.5f / static_cast<float>(fadeFrames) + 1e-6f);
    EXPECT_FLOAT_EQ(loop[fadeFrames * 2], 0.5f);
    EXPECT_EQ(PlayedAlone(level, 1.0f, false, 1)[0], 0.5f);
}

TEST(Mixer, StoppingOrStartingAgainFadesWhatPlayedOutRatherThanCuttingItMidWave) {
    // 441 Hz at 0.4: one frame to the next moves the wave at most 0.025. Two of them at once
    // stay inside the limiter's ceiling.
    const auto tone = Sine(0.4f, 1, 100);
    const auto fadeFrames = static_cast<std::size_t>(std::lround(kRate * Mixer::kFadeSeconds));
    Mixer mixer(kRate);
    const VoiceId voice = mixer.CreateVoice();
    mixer.Play(voice, tone, 1.0f, 1.0f, true);
    std::vector<float> heard = Render(mixer, 325);  // faded in, then stopped at the crest
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    const std::vector<float> after = Render(mixer, fadeFrames + 50);
    heard.insert(heard.end(), after.begin(), after.end());
    EXPECT_LT(LargestStep(heard), 0.03f);
    EXPECT_THAT(std::vector<float>(after.begin() + static_cast<long>(fadeFrames) * 2, after.end()),
                Each(0.0f));

    // Started again at the crest: the old wave fades under the new one, which plays from its
    // start, as it would alone once the fade is over.
    mixer.Play(voice, tone, 1.0f, 1.0f, true);
    heard = Render(mixer, 325);
    mixer.Play(voice, tone, 1.0f, 1.0f, true);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    const std::vector<float> again = Render(mixer, 400);
    heard.insert(heard.end(), again.begin(), again.end());
    EXPECT_LT(LargestStep(heard), 0.05f);
    const std::vector<float> alone = PlayedAlone(tone, 1.0f, true, 400);
    for (std::size_t i = (fadeFrames + 1) * 2; i < again.size(); ++i)
        ASSERT_FLOAT_EQ(again[i], alone[i]) << i;
}

TEST(Mixer, NothingPassesTheCeilingHoweverManyVoicesSoundAndAQuietMixPassesUntouched) {
    Mixer mixer(kRate);
    std::vector<VoiceId> voices;
    for (int i = 0; i < 12; ++i)
        voices.push_back(mixer.CreateVoice());
    // One voice well inside the ceiling: exactly its samples times its volume.
    mixer.Play(voices[0], Sine(0.8f, 5, 1000), 0.5f, 1.0f, true);
    const std::vector<float> quiet = Render(mixer, 1000);
    const std::vector<float> alone = PlayedAlone(Sine(0.8f, 5, 1000), 1.0f, true, 1000);
    for (std::size_t i = 0; i < quiet.size(); ++i)
        ASSERT_FLOAT_EQ(quiet[i], 0.5f * alone[i]) << i;
    EXPECT_EQ(mixer.limiterGain(), 1.0f);

    // Twelve full-scale square waves at full volume, each of its own pitch.
    std::vector<float> square(441);
    for (std::size_t i = 0; i < square.size(); ++i)
        square[i] = i < square.size() / 2 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < voices.size(); ++i)
        mixer.Play(voices[i], Clip(kRate, 1, square), 1.0f, 1.0f + 0.1f * i, true);
    for (int block = 0; block < 40; ++block) {
        const std::vector<float> loud = Render(mixer, 1024);
        ASSERT_THAT(loud, Each(Le(Mixer::kCeiling)));
        for (float sample : loud)
            ASSERT_GE(sample, -Mixer::kCeiling);
    }
    EXPECT_LT(mixer.limiterGain(), 0.5f);

    // Once they stop, the gain comes back.
    for (VoiceId voice : voices)
        mixer.Stop(voice);
    Render(mixer, 2 * kRate);
    EXPECT_GT(mixer.limiterGain(), 0.999f);

    // A clip holding what is no number plays as silence, and leaves the mix as it was.
    mixer.Play(voices[0],
               Clip(kRate, 1,
                    {std::numeric_limits<float>::quiet_NaN(),
                     std::numeric_limits<float>::infinity(), 0.25f}),
               1.0f, 1.0f, false);
    EXPECT_THAT(Render(mixer, 4),
                Pointwise(FloatNear(1e-3f), {0.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.25f, 0.0f, 0.0f}));
    EXPECT_GT(mixer.limiterGain(), 0.999f);
}

}  // namespace
}  // namespace tarnwick
