#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/SdlSubsystem.h"

namespace tarnwick {

namespace {

// About 23 ms of sound per mix: short enough that a tap's sound follows the tap.
constexpr int kChunkFrames = 1024;

float SanePitch(float pitch) {
    if (!std::isfinite(pitch)) return 1.0f;
    return std::clamp(pitch, SdlAudioDevice::kSlowestPitch, SdlAudioDevice::kFastestPitch);
}

int MixerVolume(float volume) {
    if (!(volume > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

// Sample i of the frame as a left and right pair.
void StereoAt(const AudioClip& clip, std::size_t frame, float& left, float& right) {
    const std::size_t channels = static_cast<std::size_t>(clip.channels);
    const float* at = clip.samples.data() + frame * channels;
    if (channels == 2) {
        left = at[0];
        right = at[1];
        return;
    }
    float sum = 0.0f;
    for (std::size_t c = 0; c < channels; ++c)
        sum += at[c];
    left = right = sum / static_cast<float>(channels);
}

// Sound libraries print their own complaints when a machine has no sound card (ALSA prints a
// dozen lines); the game says why in one line of its own, so they are kept off the terminal
// while the device opens.
class QuietStandardError {
public:
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) close(nowhere);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
    ~QuietStandardError() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

private:
    int saved_;
};

int16_t ToSample(float value) {
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

struct SdlAudioDevice::Voice {
    int channel = 0;
    std::vector<int16_t> samples;
    Mix_Chunk chunk{};
};

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    QuietStandardError quiet;
    std::unique_ptr<SdlSubsystem> audio = SdlSubsystem::Start(SDL_INIT_AUDIO, error);
    if (!audio) {
        error = "no sound: " + error;
        return nullptr;
    }
    // No format changes allowed: SDL converts for the hardware, so every clip is made one way.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr, 0) != 0) {
        error = std::string("no sound: cannot open the audio device: ") + Mix_GetError();
        return nullptr;
    }
    Mix_AllocateChannels(0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(audio)));
}

SdlAudioDevice::SdlAudioDevice(std::unique_ptr<SdlSubsystem> audio) : audio_(std::move(audio)) {}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
}

VoiceId SdlAudioDevice::CreateVoice() {
    auto voice = std::make_unique<Voice>();
    voice->channel = static_cast<int>(voices_.size());
    voices_.push_back(std::move(voice));
    Mix_AllocateChannels(static_cast<int>(voices_.size()));
    return static_cast<VoiceId>(voices_.size());
}

void SdlAudioDevice::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume,
                          float pitch, bool loop) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    // Halting waits for the mixer to let go of the chunk, so its buffer may change after.
    Mix_HaltChannel(voice->channel);
    if (clip == nullptr) return;
    Convert(*clip, pitch, voice->samples);
    if (voice->samples.empty()) return;
    voice->chunk.allocated = 0;
    voice->chunk.abuf = reinterpret_cast<Uint8*>(voice->samples.data());
    voice->chunk.alen = static_cast<Uint32>(voice->samples.size() * sizeof(int16_t));
    voice->chunk.volume = MIX_MAX_VOLUME;
    Mix_Volume(voice->channel, MixerVolume(volume));
    Mix_PlayChannel(voice->channel, &voice->chunk, loop ? -1 : 0);
}

void SdlAudioDevice::Stop(VoiceId id) {
    if (Voice* voice = Find(id)) Mix_HaltChannel(voice->channel);
}

bool SdlAudioDevice::IsPlaying(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice != nullptr && Mix_Playing(voice->channel) != 0;
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

SdlAudioDevice::Voice* SdlAudioDevice::Find(VoiceId voice) const {
    return (voice >= 1 && voice <= voices_.size()) ? voices_[voice - 1].get() : nullptr;
}

void SdlAudioDevice::Convert(const AudioClip& clip, float pitch, std::vector<int16_t>& out) {
    out.clear();
    if (clip.channels <= 0 || clip.sampleRate <= 0) return;
    const std::size_t frames = clip.samples.size() / static_cast<std::size_t>(clip.channels);
    if (frames == 0) return;
    // How far through the clip each output frame steps, in clip frames.
    const double step = static_cast<double>(clip.sampleRate) * SanePitch(pitch) / kRate;
    const auto outFrames = static_cast<std::size_t>(std::ceil(static_cast<double>(frames) / step));
    out.resize(outFrames * kChannels);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * step;
        const std::size_t before = std::min(static_cast<std::size_t>(at), frames - 1);
        const std::size_t after = std::min(before + 1, frames - 1);
        const float fraction = static_cast<float>(at - static_cast<double>(before));
        float left0, right0, left1, right1;
        StereoAt(clip, before, left0, right0);
        StereoAt(clip, after, left1, right1);
        out[i * 2] = ToSample(left0 + (left1 - left0) * fraction);
        out[i * 2 + 1] = ToSample(right0 + (right1 - right0) * fraction);
    }
}

}  // namespace tarnwick
