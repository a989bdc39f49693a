#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <span>

#include "platform/sdl/SdlSubsystem.h"

namespace tarnwick {

namespace {

// About 23 ms of sound per mix: short enough that a tap's sound follows the tap.
constexpr Uint16 kChunkFrames = 1024;
constexpr Uint8 kChannels = 2;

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

}  // namespace

// Keeps SDL's audio thread out of the mixer while it lives.
class SdlAudioDevice::Locked {
public:
    explicit Locked(const SdlAudioDevice& device) : output_(device.output_) {
        SDL_LockAudioDevice(output_);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    ~Locked() { SDL_UnlockAudioDevice(output_); }

private:
    SDL_AudioDeviceID output_;
};

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    QuietStandardError quiet;
    std::unique_ptr<SdlSubsystem> audio = SdlSubsystem::Start(SDL_INIT_AUDIO, error);
    if (!audio) {
        error = "no sound: " + error;
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(std::move(audio)));
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kChunkFrames;
    wanted.callback = [](void* self, Uint8* stream, int bytes) { Fill(self, stream, bytes); };
    wanted.userdata = device.get();
    // No format changes allowed: SDL converts for the hardware, so the mixer works one way.
    SDL_AudioSpec obtained{};
    device->output_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device->output_ == 0) {
        error = std::string("no sound: cannot open the audio device: ") + SDL_GetError();
        return nullptr;
    }
    SDL_PauseAudioDevice(device->output_, 0);
    return device;
}

SdlAudioDevice::SdlAudioDevice(std::unique_ptr<SdlSubsystem> audio) : audio_(std::move(audio)) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Stops the audio thread before the mixer it reads goes.
    if (output_ != 0) SDL_CloseAudioDevice(output_);
}

void SdlAudioDevice::Fill(void* device, uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(device);
    std::span<float> frames(reinterpret_cast<float*>(stream),
                            static_cast<std::size_t>(bytes) / sizeof(float));
    self->mixer_.Render(frames);
}

VoiceId SdlAudioDevice::CreateVoice() {
    Locked locked(*this);
    return mixer_.CreateVoice();
}

void SdlAudioDevice::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume,
                          float pitch, bool loop) {
    Locked locked(*this);
    mixer_.Play(voice, std::move(clip), volume, pitch, loop);
}

void SdlAudioDevice::Stop(VoiceId voice) {
    Locked locked(*this);
    mixer_.Stop(voice);
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    Locked locked(*this);
    return mixer_.IsPlaying(voice);
}

void SdlAudioDevice::SetPaused(bool paused) {
    SDL_PauseAudioDevice(output_, paused ? 1 : 0);
}

}  // namespace tarnwick
