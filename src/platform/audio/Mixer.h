#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/services/AudioDevice.h"

namespace tarnwick {

// Adds the game's voices into interleaved stereo frames at one rate. It has no thread of its
// own: an audio device renders from its output's thread and keeps the other calls out while it
// does (SdlAudioDevice locks its device).
//
// A voice plays one clip at a time, read straight from the clip at its pitch with linear
// interpolation (a looping clip's last frame runs on into its first, so a loop made seamless
// stays seamless), mono on both sides and more than two channels mixed down. Starting a voice
// converts and allocates nothing. A voice stopped, or started again while it sounds, fades what
// it played out over kFadeSeconds rather than cutting it off mid-wave, which would click: that
// tail is worked out into the voice's own buffer at once, so once Stop (or Play) returns the
// mixer reads nothing more of the clip, which may then go. A loop fades in over as long, since
// it may start anywhere in its wave (a clip played once starts at its own silence).
//
// The sum passes a limiter: where it would leave kCeiling the gain drops at once to keep it
// there, then comes back to 1 over about kReleaseSeconds. The game's volumes keep the sum below
// the ceiling (the shipped content test checks their worst case); the limiter makes sure that
// whatever plays at once, nothing is ever clipped at full scale.
class Mixer {
public:
    // About -1 dB below full scale.
    static constexpr float kCeiling = 0.891f;
    static constexpr float kFadeSeconds = 0.005f;
    static constexpr float kReleaseSeconds = 0.25f;
    // Playing speeds beyond these are brought back to them; one that is no number plays at 1.
    static constexpr float kSlowestPitch = 1.0f / 16.0f;
    static constexpr float kFastestPitch = 16.0f;

    explicit Mixer(int rate);

    int rate() const { return rate_; }

    VoiceId CreateVoice();
    // A volume outside 0 to 1 is brought into it. Playing no clip, or one without a frame,
    // only stops the voice.
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, float pitch,
              bool loop);
    void Stop(VoiceId voice);
    // From Play until Stop or the end of a clip that does not loop.
    bool IsPlaying(VoiceId voice) const;

    // Writes frames.size() / 2 frames (left, right) of every voice that sounds.
    void Render(std::span<float> frames);

    // The limiter's gain after the last frame rendered: 1 while the sum stayed within the
    // ceiling long enough.
    float limiterGain() const { return limiterGain_; }

private:
    // One clip on its way through a voice.
    struct Playback {
        std::shared_ptr<const AudioClip> clip;
        std::size_t frames = 0;
        double position = 0.0;
        double step = 1.0;
        float volume = 1.0f;
        bool loop = false;
        // Counts down to 0 while the playback fades out; negative while it plays on.
        int fadeLeft = -1;
        // Frames of the fade in still to come.
        std::size_t fadeInLeft = 0;
    };
    struct Voice {
        Playback sounding;
        bool playing = false;
        // What the voice played before it was stopped or started again, fading out: stereo
        // frames from tailAt on, tailLeft of them.
        std::vector<float> tail;
        std::size_t tailAt = 0;
        std::size_t tailLeft = 0;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void FadeOut(Voice& voice);
    // Adds the playback into the frames; false once it has ended.
    bool AddInto(Playback& playback, std::span<float> frames) const;
    void AddTail(Voice& voice, std::span<float> frames) const;
    void Limit(std::span<float> frames);

    int rate_;
    std::size_t fadeFrames_;
    float releasePerFrame_;
    float limiterGain_ = 1.0f;
    std::vector<Voice> voices_;
};

}  // namespace tarnwick
