/*
 * Plays one clip through a device voice that is created by the first Play that needs it and reused
 * afterwards; Stop and isPlaying take a missing voice to mean silence.
 */
#include "platform/AudioSource.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace tarnwick {

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        runtime().platform().log.Warning("The audio source on " + gameObject().name() +
                                         " cannot play while it is inactive");
        return;
    }
    if (clip == nullptr) return;
    AudioDevice& audio = runtime().platform().audio;
    // The clip check comes first, so a Play without a clip creates no voice.
    if (!voice_) voice_ = audio.CreateVoice();
    audio.Play(*voice_, clip, volume, pitch, loop);
}

void AudioSource::Stop() {
    if (voice_) runtime().platform().audio.Stop(*voice_);
}

void AudioSource::OnDisable() {
    if (isPlaying()) Stop();
}

bool AudioSource::isPlaying() const {
    return voice_ && runtime().platform().audio.IsPlaying(*voice_);
}

}  // namespace tarnwick
