#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gmock/gmock.h>

#include "platform/audio/VoiceFade.h"

namespace tarnwick {
namespace {

using ::testing::Each;

constexpr int kFrames = 100;

// `frames` stereo frames of one level through the fade.
std::vector<int16_t> Through(VoiceFade& fade, int frames, int16_t level = 10000) {
    std::vector<int16_t> samples(static_cast<std::size_t>(frames) * 2, level);
    fade.Apply(samples);
    return samples;
}

// The largest change from one frame to the next, the last frame before counted.
int LargestSampleStep(const std::vector<int16_t>& samples, int before) {
    int largest = 0;
    for (std::size_t i = 0; i < samples.size(); i += 2) {
        largest = std::max(largest, std::abs(samples[i] - before));
        EXPECT_EQ(samples[i], samples[i + 1]) << "both sides alike";
        before = samples[i];
    }
    return largest;
}

TEST(VoiceFade, AStartRisesFromSilenceToFullOverItsFramesAndThenLeavesTheSoundAsItIs) {
    VoiceFade fade(kFrames, 2);
    fade.Start();
    // Over several mixes, as the audio thread applies it.
    std::vector<int16_t> heard = Through(fade, 30);
    const std::vector<int16_t> rest = Through(fade, 170);
    heard.insert(heard.end(), rest.begin(), rest.end());
    EXPECT_LE(LargestSampleStep(heard, 0), 10000 / kFrames);
    EXPECT_EQ(heard[(kFrames - 1) * 2], 10000);
    EXPECT_THAT(std::vector<int16_t>(heard.begin() + kFrames * 2, heard.end()), Each(10000));
    EXPECT_FALSE(fade.silent());
}

TEST(VoiceFade, FadingOutReachesSilenceAndSaysSoOnlyOnceItHasBeenApplied) {
    VoiceFade fade(kFrames, 2);
    fade.Start();
    Through(fade, kFrames);
    fade.FadeTo(false);
    EXPECT_FALSE(fade.silent()) << "nothing has faded yet";
    std::vector<int16_t> heard = Through(fade, 60);
    EXPECT_FALSE(fade.silent());
    const std::vector<int16_t> rest = Through(fade, 60);
    heard.insert(heard.end(), rest.begin(), rest.end());
    EXPECT_TRUE(fade.silent());
    EXPECT_LE(LargestSampleStep(heard, 10000), 10000 / kFrames);
    EXPECT_EQ(heard[(kFrames - 1) * 2], 0);
    EXPECT_THAT(Through(fade, 50), Each(0));
    EXPECT_TRUE(fade.silent());
}

// Asked to turn back halfway, the gain turns where it stands; silence asked again counts only
// once that ask has been faded to.
TEST(VoiceFade, TurningBackMidwayGoesOnFromWhereTheGainStands) {
    VoiceFade fade(kFrames, 2);
    fade.Start();
    Through(fade, kFrames);
    fade.FadeTo(false);
    std::vector<int16_t> heard = Through(fade, 40);
    fade.FadeTo(true);
    const std::vector<int16_t> back = Through(fade, 100);
    EXPECT_LE(LargestSampleStep(back, heard.back()), 10000 / kFrames);
    EXPECT_EQ(back.back(), 10000);
    fade.FadeTo(false);
    Through(fade, kFrames);
    EXPECT_TRUE(fade.silent());
    fade.FadeTo(true);
    fade.FadeTo(false);
    EXPECT_FALSE(fade.silent()) << "silent for an earlier ask only";
}

}  // namespace
}  // namespace tarnwick
