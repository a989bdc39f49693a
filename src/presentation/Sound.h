#pragma once

#include <memory>
#include <string>

#include "platform/scene/Fields.h"
#include "platform/services/AudioDevice.h"

namespace tarnwick {

// One named sound of the AudioManager, with the spread its plays are varied by.
struct Sound {
    // The key the sound is played by.
    std::string name;
    std::shared_ptr<const AudioClip> clip;
    // 0 to 1.
    float volume = 0.75f;
    // Width of the random volume spread, as a fraction of volume.
    float volumeVariance = 0.1f;
    // Playback speed factor, 0.1 to 3.
    float pitch = 1.0f;
    // Width of the random pitch spread, as a fraction of pitch.
    float pitchVariance = 0.1f;
    bool loop = false;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("clip", clip);
        v("volume", volume, Range{0, 1});
        v("volumeVariance", volumeVariance, Range{0, 1});
        v("pitch", pitch, Range{0.1, 3});
        v("pitchVariance", pitchVariance, Range{0, 1});
        v("loop", loop);
    }
};

}  // namespace tarnwick
