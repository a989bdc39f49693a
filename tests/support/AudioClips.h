#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/services/AudioDevice.h"

namespace tarnwick {

// A clip of these interleaved samples, as a WAV file of the rate and channels would give it.
inline std::shared_ptr<AudioClip> Clip(int rate, int channels, std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "Beep";
    clip->sampleRate = rate;
    clip->channels = channels;
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace tarnwick
