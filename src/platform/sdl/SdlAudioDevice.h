#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AudioDevice.h"

namespace tarnwick {

class SdlSubsystem;

// Plays clips through SDL2_mixer, one mixer channel per voice, mixed on SDL's audio thread. A
// clip is turned into the device's format (44.1 kHz, stereo, 16-bit) at its pitch when it is
// played, into the voice's own buffer, which only ever grows: a steady game allocates nothing.
// Its voices keep playing in real time, whatever the game's time scale.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    // Playing speeds beyond these are brought back to them.
    static constexpr float kSlowestPitch = 1.0f / 16.0f;
    static constexpr float kFastestPitch = 16.0f;

    // Starts SDL's audio and opens the default output. Answers nothing, with error set to one
    // line, when there is none to open.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

    VoiceId CreateVoice() override;
    // A volume outside 0 to 1 is brought into it. Playing no clip stops the voice.
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, float pitch,
              bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

    // While paused every voice holds where it is; a held voice still counts as playing.
    void SetPaused(bool paused);

    // The clip as this device plays it at the pitch: interleaved stereo 16-bit samples at
    // kRate, resampled linearly (a pitch of 2 is half as long), mono copied to both sides and
    // more than two channels mixed down to one. Reuses out's storage.
    static void Convert(const AudioClip& clip, float pitch, std::vector<int16_t>& out);

private:
    struct Voice;

    explicit SdlAudioDevice(std::unique_ptr<SdlSubsystem> audio);
    Voice* Find(VoiceId voice) const;

    std::unique_ptr<SdlSubsystem> audio_;
    // Each voice stays where it is made: the mixer thread reads its chunk.
    std::vector<std::unique_ptr<Voice>> voices_;
};

}  // namespace tarnwick
