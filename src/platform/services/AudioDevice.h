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
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // A device that mixes on its own thread has nothing to do here.
    void Poll(float) override {}
};

}  // namespace tarnwick
