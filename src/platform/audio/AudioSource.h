#pragma once

#include <memory>
#include <optional>

#include "platform/scene/Component.h"
#include "platform/services/AudioDevice.h"

namespace tarnwick {

// Plays one clip at a time through the platform's audio device, on a voice of its own, so a
// source never overlaps itself: playing again restarts it. Switching the source off stops it.
// A paused source holds where it is, still playing, until it is resumed, stopped or played.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    // Playback speed factor.
    float pitch = 1.0f;

    // A clone gets a voice of its own when it first plays.
    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("loop", loop);
        v("volume", volume);
        v("pitch", pitch);
    }

    // Plays the clip from its start with the current volume, pitch and looping.
    void Play();
    void Stop();
    void Pause();
    void Resume();
    bool isPlaying() const;
    bool isPaused() const;

protected:
    void OnDisable() override;

private:
    std::optional<VoiceId> voice_;
};

}  // namespace tarnwick
