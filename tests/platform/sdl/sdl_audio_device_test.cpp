#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/sdl/SdlAudioDevice.h"
#include "support/AudioClips.h"

namespace tarnwick {
namespace {

using ::testing::HasSubstr;

// The device on SDL's dummy output (unless SDL_AUDIODRIVER names another), which plays in real
// time into nothing.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        device = SdlAudioDevice::Open(error);
        if (!device) GTEST_SKIP() << "no SDL audio here: " << error;
    }
    std::unique_ptr<SdlAudioDevice> device;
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

    // A paused voice still counts as playing, and plays on when resumed.
    device->Play(first, long_, 2.0f, 1.0f, false);
    device->SetPaused(true);
    EXPECT_TRUE(device->IsPlaying(first));
    device->SetPaused(false);
    EXPECT_TRUE(device->IsPlaying(first));
}

TEST_F(SdlAudioDeviceTest, VoicesItNeverMadeAndEmptyClipsPlayNothing) {
    const VoiceId voice = device->CreateVoice();
    device->Play(voice + 5, Clip(44100, 1, {0.5f}), 1.0f, 1.0f, false);
    EXPECT_FALSE(device->IsPlaying(voice + 5));
    device->Stop(0);
    device->Play(voice, Clip(44100, 1, {}), 1.0f, 1.0f, true);
    EXPECT_FALSE(device->IsPlaying(voice));
}

TEST(SdlAudioDeviceOpen, NoDeviceToOpenIsOneLine) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    const std::string before = was ? was : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_EQ(SdlAudioDevice::Open(error), nullptr);
    EXPECT_THAT(error, HasSubstr("no sound: "));
    EXPECT_THAT(error, HasSubstr("no-such-driver"));
    EXPECT_EQ(error.find('\n'), std::string::npos);
    if (was) {
        setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
}  // namespace tarnwick
