/*
 * Passes a component's requests to the platform's audio device through one voice, which the first
 * Play with a clip on an active source creates and later calls reuse. Until that happens Stop,
 * Pause and Resume do nothing and both queries answer false.
 */
#include "platform/audio/AudioSource.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"

namespace tarnwick {

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        runtime().platform().log.Warning("The audio source on " + gameObject().name() +
                                         " cannot play while it is inactive");
        return;
    }
    // With no clip set nothing reaches the device, so a sound already playing goes on.
    if (clip == nullptr) return;
    AudioDevice& audio = runtime().platform().audio;
    if (!voice_) voice_ = audio.CreateVoice();
    audio.Play(*voice_, clip, volume, pitch, loop);
}

void AudioSource::Stop() {
    if (voice_) runtime().platform().audio.Stop(*voice_);
}

void AudioSource::Pause() {
    if (voice_) runtime().platform().audio.Pause(*voice_);
}

void AudioSource::Resume() {
    if (voice_) runtime().platform().audio.Resume(*voice_);
}

void AudioSource::OnDisable() {
    if (isPlaying()) Stop();
}

bool AudioSource::isPlaying() const {
    return voice_ && runtime().platform().audio.IsPlaying(*voice_);
}

bool AudioSource::isPaused() const {
    return voice_ && runtime().platform().audio.IsPaused(*voice_);
}

}  // namespace tarnwick
