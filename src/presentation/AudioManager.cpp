#include "presentation/AudioManager.h"

#include <algorithm>
#include <string>

#include "data/Preferences.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace tarnwick {

namespace {

// base × (1 + a), a drawn from [-variance / 2, +variance / 2].
float Vary(Random& random, float base, float variance) {
    return base * (1.0f + random.Range(-variance / 2.0f, variance / 2.0f));
}

}  // namespace

AudioManager* AudioManager::Instance() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->instances().Registered<AudioManager>() : nullptr;
}

void AudioManager::Awake() {
    if (!runtime().instances().Claim(*this)) {
        scene().Destroy(gameObject());
        return;
    }
    const SettingsStore& settings = runtime().platform().settings;
    musicOn_ = Preferences::IsOn(settings, Preferences::Switch::Music);
    soundEffectsOn_ = Preferences::IsOn(settings, Preferences::Switch::SoundEffects);
    sources_.clear();
    for (const Sound& sound : sounds) {
        AudioSource& source = gameObject().AddComponent<AudioSource>();
        source.clip = sound.clip;
        source.loop = sound.loop;
        sources_.emplace_back(source);
    }
}

void AudioManager::SetMusicOn(bool on) {
    musicOn_ = on;
}

void AudioManager::SetSoundEffectsOn(bool on) {
    soundEffectsOn_ = on;
}

void AudioManager::Play(std::string_view sound) {
    if (!soundEffectsOn_) return;
    auto found = std::find_if(sounds.begin(), sounds.end(),
                              [&](const Sound& candidate) { return candidate.name == sound; });
    if (found == sounds.end()) {
        runtime().platform().log.Warning("Sound: " + std::string(sound) + " not found!");
        return;
    }
    // Sources exist only once the manager has woken.
    auto index = static_cast<std::size_t>(found - sounds.begin());
    AudioSource* source = index < sources_.size() ? sources_[index].Get() : nullptr;
    if (source == nullptr) return;
    Random& random = runtime().platform().random;
    source->volume = Vary(random, found->volume, found->volumeVariance);
    source->pitch = Vary(random, found->pitch, found->pitchVariance);
    source->Play();
}

}  // namespace tarnwick
