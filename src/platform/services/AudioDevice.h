#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/PolledService.h"

namespace tarnwick {

// Decoded sound data: interleaved 32-bit float samples.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;
};

using VoiceId = uint32_t;

// Mixes and plays clips. One voice per audio source; playing a voice again restarts it.
class AudioDevice : public PolledService {
public:
    virtual ~AudioDevice() = default;
    virtual VoiceId CreateVoice() = 0;
    virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume,
                      float pitch, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // A paused voice holds where it is, and still counts as playing, until it is resumed (it
    // plays on from there), stopped or played again (from the start). Pausing a voice that
    // does not play does nothing.
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // From Play until Stop or the end of a clip that does not loop.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Once a frame, on the game's thread: nothing to do for a device that needs no tending.
    void Poll(float) override {}
};

}  // namespace tarnwick
