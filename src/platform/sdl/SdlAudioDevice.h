#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AudioDevice.h"

namespace tarnwick {

class SdlSubsystem;

// Plays the game's voices through SDL2_mixer on SDL's default audio output, 44.1 kHz stereo
// 16-bit (SDL converts for the hardware). SDL_mixer adds the channels up on SDL's audio thread
// and saturates the sum at full scale; the game's volumes keep the sum below it (Gain is what a
// voice's volume comes to in the mix). Voices play in real time, whatever the game's time scale.
//
// Each voice owns two mixer channels, taking turns, each with its clip converted at its pitch
// into a buffer of its own (grown, never shrunk: a steady game allocates nothing), so a voice
// played again starts on one while the other fades out. SDL_mixer's own fades set a channel's
// volume once per mix, 23 ms at a time, which makes a short fade a cut and a long one a
// staircase; so each channel's sound passes through a VoiceFade of kFadeSeconds, applied as
// SDL_mixer's effect of the channel, sample by sample: a voice stopped, paused or played again
// fades out rather than stopping mid-wave, and every start and every resume fades in (a loop
// may start anywhere in its wave), so a voice played again, its two sounds crossing, is never
// louder than the louder of them. A paused voice's channel is paused in the mixer once its fade
// has gone silent (Poll sees to it), so it resumes where it was.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    // SDL_mixer's full volume, of a channel and of the whole mix.
    static constexpr int kFullVolume = 128;
    // The volume the whole mix plays at.
    static constexpr int kMasterVolume = kFullVolume;
    static constexpr float kFadeSeconds = 0.005f;
    // Playing speeds beyond these are brought back to them; one that is no number plays at 1.
    static constexpr float kSlowestPitch = 1.0f / 16.0f;
    static constexpr float kFastestPitch = 16.0f;

    // The mixer channel's volume for a voice's volume from 0 to 1 (one outside is brought in).
    static int ChannelVolume(float volume);
    // What the mix multiplies a voice's samples by at that volume: its channel's volume under
    // the master volume, in SDL_mixer's whole steps.
    static float Gain(float volume);
    // The clip as a voice plays it at the pitch: interleaved stereo 16-bit samples at kRate,
    // resampled linearly (a pitch of 2 is half as long), mono copied to both sides and more
    // than two channels mixed down. A loop's last frame runs on into its first, and a loop
    // lasts a whole number of frames (its pitch moved by under a frame per round), so a
    // seamless clip loops seamlessly. Reuses out's storage.
    static void Convert(const AudioClip& clip, float pitch, bool loop, std::vector<int16_t>& out);

    // Starts SDL's audio and opens the default output. Answers nothing, with error set to one
    // line, when there is none to open.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

    VoiceId CreateVoice() override;
    // Playing no clip, or one without a frame, only stops the voice.
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, float pitch,
              bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    // Pauses in the mixer the channels whose fade to a pause has gone silent (waiting for the
    // audio thread a moment where it has not yet mixed it), and lets go of those that stopped.
    void Poll(float) override;

    // The whole output, while the window is away: every voice fades out and holds where it is
    // (still counting as playing), and plays on when the output is resumed, unless it was
    // paused of its own.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

private:
    enum class State;
    struct Channel;
    struct Voice;

    explicit SdlAudioDevice(std::unique_ptr<SdlSubsystem> audio);
    Voice* Find(VoiceId voice) const;
    static Channel& Current(Voice& voice);
    // Whether the mixer plays the channel, paused or not.
    static bool Mixing(const Channel& channel);
    static void Halt(Channel& channel);
    void Start(Channel& channel, float volume, bool loop);
    // Brings every channel to what is asked of it; where a voice or the whole output is to be
    // paused, waits a moment at most for the audio thread to fade it out first.
    void Settle();
    void UpdateAll(bool pauseUnfaded);
    void Update(Channel& channel, bool pauseUnfaded);
    bool AnyFadingToPause() const;

    std::unique_ptr<SdlSubsystem> audio_;
    // Each voice stays where it is made: the audio thread reads its channels' buffers and fades.
    std::vector<std::unique_ptr<Voice>> voices_;
    int fadeFrames_;
    bool paused_ = false;
};

}  // namespace tarnwick
