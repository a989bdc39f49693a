#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/Mixer.h"
#include "platform/services/AudioDevice.h"

namespace tarnwick {

class SdlSubsystem;

// Plays the game's voices through SDL's default audio output: our Mixer adds them up (see it for
// the fades and the limiter) on SDL's audio thread, into 44.1 kHz stereo floats, which SDL turns
// into whatever the hardware takes. Every other call locks that thread out for its length, so
// the mixer never sees a voice half changed. Its voices play in real time, whatever the game's
// time scale.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kRate = 44100;

    // Starts SDL's audio and opens the default output. Answers nothing, with error set to one
    // line, when there is none to open.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

    VoiceId CreateVoice() override;
    // See Mixer::Play.
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, float pitch,
              bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

    // While paused every voice holds where it is; a held voice still counts as playing.
    void SetPaused(bool paused);

private:
    class Locked;

    explicit SdlAudioDevice(std::unique_ptr<SdlSubsystem> audio);
    static void Fill(void* device, uint8_t* stream, int bytes);

    std::unique_ptr<SdlSubsystem> audio_;
    uint32_t output_ = 0;
    Mixer mixer_{kRate};
};

}  // namespace tarnwick
