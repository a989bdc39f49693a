#pragma once

#include <memory>
#include <vector>

#include "platform/services/AudioDevice.h"

namespace tarnwick {

// The audio device of headless runs: no output, but voices start, run for their clip's
// length (not while paused) and end as real ones would, so the game sees the same playing
// states. Its time moves with the runtime's poll, in real seconds: sound ignores the game's
// time scale.
class SilentAudioDevice : public AudioDevice {
public:
    VoiceId CreateVoice() override;
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, float pitch,
              bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;

    void Poll(float unscaledDeltaSeconds) override { Advance(unscaledDeltaSeconds); }
    void Advance(double seconds);

    int voiceCount() const { return static_cast<int>(voices_.size()); }
    int playingCount() const;

    // How long a clip plays at the pitch: its length divided by the pitch's size; a pitch
    // of 0 holds the clip still, so it never ends.
    static double PlaySeconds(const AudioClip& clip, float pitch);

private:
    struct Voice {
        bool playing = false;
        bool paused = false;
        bool loop = false;
        double secondsLeft = 0.0;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> voices_;
};

}  // namespace tarnwick
